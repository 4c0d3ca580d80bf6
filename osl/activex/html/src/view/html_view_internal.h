// The document container litehtml lays pages out and paints through: fonts
// and text of the drawing layer, pictures through the decompressor, shapes
// through a Cairo context on the device context, and the owner's loader for
// whatever the page refers to.
#pragma once

#include <litehtml/litehtml.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bounds/html_import_guard_internal.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/cairo_ptr.h"
#include "view/html_form_fields_internal.h"
#include "view/html_picture_boxes_internal.h"
#include "view/html_pictures_internal.h"
#include "view/html_sheet_texts_internal.h"
#include "view/html_tile_span_internal.h"

namespace osl::html_detail {

extern const char* const kMasterStyleSheet;

class Container final : public litehtml::document_container {
public:
    explicit Container(HtmlResourceLoader loader);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    void SetBaseUrl(std::string url) { baseUrl_ = std::move(url); }
    // Before each parse: the page's style sheets are counted anew.
    void ForgetStyleImports() {
        imports_.Reset();
        sheetTexts_.Reset();
    }
    // Whether the sheet at url, as the loader has it now, would give the
    // page other style than at its last parse.
    bool StyleSheetChanged(const std::string& url) const;
    // The bytes of fetched style sheets each parse of the page may take.
    void SetStyleSheetBytes(std::size_t bytes) { imports_.SetBytes(bytes); }
    // Whether a fetched style sheet was cut in the last parse.
    bool StyleSheetCut() const { return imports_.Cut(); }
    // Pictures that could not be had are asked for again by the next load.
    void ForgetMissingImages() { pictures_.ForgetMissing(); }
    // Another page is shown: the pictures of this one go.
    void ForgetPictures() { pictures_.Forget(); }
    // A paint begins: its pictures may decode `pixels` before they are put off.
    void BeginPaint(std::uint64_t pixels) {
        pictures_.BeginPaint(pixels);
        paintedPictures_.clear();
    }
    // Whether the last paint reached a box that draws the picture at url,
    // and the picture now has one to show.
    bool PictureShowsInLastPaint(const std::string& url);
    // Whether the paint put a picture off (it shows a placeholder).
    bool PicturesPutOff() const { return pictures_.PutOff(); }
    // The fills that drew pictures, one per box whatever its tiles.
    std::uint64_t PictureFills() const { return pictureFills_; }
    const PictureStore& pictures() const { return pictures_; }
    // After each parse: which pictures the page's boxes are sized by.
    void ReadPictureBoxes(const litehtml::element::ptr& root);
    // While it stands, the document is being laid out: the picture sizes
    // litehtml asks for are the ones the layout takes.
    class LayoutScope {
    public:
        explicit LayoutScope(Container& container);
        ~LayoutScope() { container_.layingOut_ = false; }
        LayoutScope(const LayoutScope&) = delete;
        LayoutScope& operator=(const LayoutScope&) = delete;

    private:
        Container& container_;
    };
    // Whether the picture at url now has another size of its own than the
    // last layout took for a box sized by it (a picture that could not be
    // had or decoded has none; one whose box the page sizes counts for no
    // box).
    bool PictureResizesBoxes(const std::string& url);
    const std::string& baseUrl() const { return baseUrl_; }
    const std::string& title() const { return title_; }
    // A Cairo context on the DC limited to the page's clip boxes.
    gdi::ContextPtr ClippedCairo(HDC dc) const;
    // Where the page's form fields keep their state (the view's); without
    // it fields are plain elements.
    void SetFormFields(FormFields* fields) { formFields_ = fields; }
    void SetClientSize(int width, int height) {
        clientWidth_ = width;
        clientHeight_ = height;
    }

    litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* metrics) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const char* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font, litehtml::web_color color,
                   const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override { return 14; }
    const char* get_default_font_name() const override { return "DejaVu Sans"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const char* src, const char* baseUrl, bool redrawOnReady) override;
    void get_image_size(const char* src, const char* baseUrl, litehtml::size& size) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& background) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& pos,
                      bool root) override;
    void set_caption(const char* caption) override { title_ = caption ? caption : ""; }
    void set_base_url(const char* baseUrl) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform transform) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseUrl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool validX,
                  bool validY) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const char* tag, const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& document) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font;
    class ClipScope;

    Font* FindFont(litehtml::uint_ptr id);
    // A picture's address resolved against the page's (or the one given).
    std::string PictureUrl(const char* src, const char* baseUrl) const;
    // The part of a background's tiles that shows in the paint; nothing
    // when none does.
    std::optional<TileArea> VisibleTiles(HDC dc, const litehtml::background_paint& paint) const;
    // Draws a picture over the tiles of `paint` that show, or a placeholder
    // while it waits to be decoded; false when it cannot be had.
    bool DrawPicture(HDC dc, const std::string& url, const litehtml::background_paint& paint);
    void FillWithTiles(cairo_t* cr, HBITMAP image, const litehtml::size& drawn, const TileArea& area);
    // Notes that the paint reaches `box`, where the picture at url is drawn.
    void Reached(HDC dc, const std::string& url, const litehtml::position& box);

    HtmlResourceLoader loader_;
    std::string baseUrl_;
    std::string title_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    HDC measure_;
    std::map<litehtml::uint_ptr, std::unique_ptr<Font>> fonts_;
    litehtml::uint_ptr nextFont_ = 1;
    PictureStore pictures_{loader_};
    std::vector<litehtml::position> clips_;
    StyleImportGuard imports_;
    SheetTexts sheetTexts_;
    PictureBoxes pictureBoxes_;
    // The sizes the last layout was given, by picture address.
    std::map<std::string, std::optional<PictureSize>> laidOutSizes_;
    bool layingOut_ = false;
    std::set<std::string> paintedPictures_;  // addresses the last paint reached
    std::uint64_t pictureFills_ = 0;
    FormFields* formFields_ = nullptr;
};

}  // namespace osl::html_detail
