// Ze_GridFormat: the columns and the three bands (head, body, summary) a
// grid is laid out by, read from a format of the grid's contents or made
// from the columns of the bound dataset.
//
// Contents hold one or more <format id="..."> elements, each with
// <columns> of <col width fix style>, and <head>, <body> and <summ> or
// <summary> bands of <cell> elements (which may nest cells); contents
// without format elements are one unnamed format.
#pragma once

#include "model/cell_attr.h"
#include "model/grid_cell.h"
#include "model/grid_col.h"
#include "ze_domelement.h"

class Ze_Dataset;

class Ze_GridFormat {
public:
    // Looks the format up in root (null: nothing to select, success): an
    // empty id or "default" (any case) names the format whose id is
    // "default", else root itself. On success formatId takes id and the
    // format is read; -1 (nothing changed) when no format bears the id.
    int Select(const Ze_DOMElemList* root, const Ze_WString& id, Ze_WString& formatId);
    // Rebuilds columns and bands from a format's child elements.
    void Apply(const Ze_DOMElemList& format);
    // Columns and cells for each column of the dataset in definition
    // order (no BLOB columns), widths from the digit width, at most
    // maxWidth when that is above 0. -1 without dataset or columns.
    int CreateFrom(const Ze_Dataset* dataset, int digitWidth, int maxWidth);

    // Column offsets, and whether a suppressed body cell spans the record.
    void UpdateBands();
    // Gives back every font the cells made (sub-cells included).
    void FreeCellFonts();

    // The band a tag names ("head", "body", "summ", "summary"), or null.
    Ze_GridCellList* BandOf(const Ze_WString& tag);

    void SetFontReleaser(Ze_GridFontReleaser* fonts) noexcept { m_fonts = fonts; }
    Ze_GridFontReleaser* FontReleaser() const noexcept { return m_fonts; }

    Ze_GridColList cols;
    Ze_GridCellList head;
    Ze_GridCellList body;
    Ze_GridCellList summary;

private:
    void RemoveAll();
    void ReadColumns(const Ze_DOMElemList& children);
    void ReadBand(Ze_GridCellList& band, const Ze_DOMElemList& children, bool isHead);

    Ze_GridFontReleaser* m_fonts = nullptr;
};

// 1 for an element node (with or without content).
int ZeGridIsElement(const Ze_DOMElement* node);
