// The object layer: ids as texts, creation by class id, interface queries
// and reference counts of the channel object.
#include <gtest/gtest.h>

#include "osl/activex/class_registry.h"
#include "osl/activex/com_ptr.h"
#include "osl/activex/ole_interfaces.h"
#include "osl/activex/secured_channel.h"

namespace {

// Reading takes either letter case, with or without braces; writing gives capitals in braces.
TEST(ObjectLayer, IdsReadAndWriteTheirText) {
    osl::GUID id;
    ASSERT_TRUE(osl::GuidFromString("{c60aea01-2ea7-490c-a93b-79613afd5355}", id));
    EXPECT_EQ(id, osl::CLSID_SecuredChannel);
    EXPECT_EQ(osl::GuidToString(id), "{C60AEA01-2EA7-490C-A93B-79613AFD5355}");
    ASSERT_TRUE(osl::GuidFromString("090C4A91-B7C7-4872-9B8D-AE5A8351A4C5", id));
    EXPECT_EQ(id, osl::IID_ISecuredChannel);
    // In order: empty, one digit short, "+" for a dash, a letter that is no hex digit, and a
    // closing brace without its opening one.
    for (const char* bad : {"", "{C60AEA01-2EA7-490C-A93B-79613AFD535}", "{C60AEA01+2EA7-490C-A93B-79613AFD5355}",
                            "{G60AEA01-2EA7-490C-A93B-79613AFD5355}", "C60AEA01-2EA7-490C-A93B-79613AFD5355}"})
        EXPECT_FALSE(osl::GuidFromString(bad, id)) << bad;
}

TEST(ObjectLayer, CreatesTheChannelByItsClassId) {
    osl::ComPtr<osl::ISecuredChannel> channel;
    // The context is a set of bits. 0x15 contains bit 1, which is enough for creation even with
    // other bits set.
    ASSERT_EQ(osl::CoCreateInstance(osl::CLSID_SecuredChannel, nullptr, 0x15, osl::IID_ISecuredChannel, channel.Out()),
              osl::S_OK);
    ASSERT_TRUE(channel);
    // Every interface answers for the same object, and each answer holds
    // one more reference.
    auto setup = channel.As<osl::ISecuredChannelSetup>(osl::IID_ISecuredChannelSetup);
    auto withSite = channel.As<osl::IObjectWithSite>(osl::IID_IObjectWithSite);
    auto object = channel.As<osl::IOleObject>(osl::IID_IOleObject);
    EXPECT_TRUE(setup && withSite && object);
    std::uint32_t status = 0;
    EXPECT_EQ(object->GetMiscStatus(osl::DVASPECT_CONTENT, &status), osl::S_OK);
    // channel, setup, withSite and object hold one reference each, so AddRef answers 5. The
    // Release below evens it out; without it the object would outlive its pointers.
    EXPECT_EQ(channel->AddRef(), 5u);
    EXPECT_EQ(channel->Release(), 4u);

    // Starts out non-null, so the null seen afterwards proves that the failed query cleared it.
    void* none = &status;
    EXPECT_EQ(channel->QueryInterface(osl::IID_IOleClientSite, &none), osl::E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

TEST(ObjectLayer, RefusesWhatItCannotMake) {
    void* object = nullptr;
    constexpr osl::CLSID unknown = osl::MakeGuid("{00000000-1111-2222-3333-444444444444}");
    EXPECT_EQ(osl::CoCreateInstance(unknown, nullptr, osl::CLSCTX_INPROC_SERVER, osl::IID_IUnknown, &object),
              osl::REGDB_E_CLASSNOTREG);
    // The class is known here, but a local server alone is asked for, so the answer is the same as
    // for an unknown class.
    EXPECT_EQ(
        osl::CoCreateInstance(osl::CLSID_SecuredChannel, nullptr, osl::CLSCTX_LOCAL_SERVER, osl::IID_IUnknown, &object),
        osl::REGDB_E_CLASSNOTREG);
    osl::ComPtr<osl::IUnknown> outer;
    ASSERT_EQ(osl::CoCreateInstance(osl::CLSID_SecuredChannel, nullptr, 1, osl::IID_IUnknown, outer.Out()), osl::S_OK);
    // Passing an outer object asks for aggregation. The interface asked for is IUnknown, which the
    // class does answer, so the refusal can only come from the outer object.
    EXPECT_EQ(osl::CoCreateInstance(osl::CLSID_SecuredChannel, outer.Get(), 1, osl::IID_IUnknown, &object),
              osl::CLASS_E_NOAGGREGATION);
    // None of the three refused calls above left a pointer behind.
    EXPECT_EQ(object, nullptr);
    // Here class and context are fine and only the interface is lacking, hence a different error.
    EXPECT_EQ(osl::CoCreateInstance(osl::CLSID_SecuredChannel, nullptr, 1, osl::IID_IOleInPlaceSite, &object),
              osl::E_NOINTERFACE);
    // The cast brings the unsigned literal to HRESULT's type, so both sides compare as the same
    // kind of value.
    EXPECT_EQ(osl::E_NOTIMPL, static_cast<osl::HRESULT>(0x80004001));
}

}  // namespace
