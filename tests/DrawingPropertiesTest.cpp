// What layouts and owners see of the setting drawings: every published
// property starts at its default and repaints only when a write changes it;
// the inherited properties they do not publish stay out of reach.

#include "DrawingChecks.h"
#include "Form.h"
#include "Layout.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "SetupCtrls.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {

// A drawing that counts its repaint requests, made on Owner.
struct Made {
    TControl* Control;
    const int* Invalidations;
};

template <class Drawing>
Made Make(TComponent* Owner)
{
    auto* drawing = new Counting<Drawing>(Owner);
    return {drawing, &drawing->Invalidations};
}

struct PropertyRow {
    std::string Name;
    Made (*Create)(TComponent*);
    const char* Property;
    QVariant Default, Other;
};

class DrawingPropertyTest : public ::testing::TestWithParam<PropertyRow> {};

TEST_P(DrawingPropertyTest, StartsAtItsDefaultAndRepaintsOnlyOnAChange)
{
    const PropertyRow& row = GetParam();
    TCustomPanel panel(nullptr);
    const Made made = row.Create(&panel);
    made.Control->SetParent(&panel);
    EXPECT_EQ(made.Control->property(row.Property), row.Default);
    const int before = *made.Invalidations;
    ASSERT_TRUE(made.Control->setProperty(row.Property, row.Default));
    EXPECT_EQ(*made.Invalidations, before) << "a write of the same value";
    ASSERT_TRUE(made.Control->setProperty(row.Property, row.Other));
    EXPECT_EQ(*made.Invalidations, before + 1);
    EXPECT_EQ(made.Control->property(row.Property), row.Other);
}

template <class T>
QVariant Value(T v)
{
    return QVariant::fromValue(v);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, DrawingPropertyTest,
    ::testing::Values(
        PropertyRow{"SwitchColor", Make<TBaseAddress>, "SwitchColor", Value(clWhite), Value(clYellow)},
        PropertyRow{"OnIsOne", Make<TBaseAddress>, "OnIsOne", false, true},
        PropertyRow{"LeftToRight", Make<TBaseAddress>, "LeftToRight", false, true},
        PropertyRow{"SwitchOrientation", Make<TBaseAddress>, "Orientation", Value(otUp), Value(otDown)},
        PropertyRow{"NumSwitches", Make<TBaseAddress>, "NumSwitches", QVariant::fromValue(quint8(7)), QVariant::fromValue(quint8(8))},
        PropertyRow{"BaseAddressStr", Make<TBaseAddress>, "BaseAddressStr", QStringLiteral("0"), QStringLiteral("200")},
        PropertyRow{"Closed", Make<TTwoJumper>, "Closed", false, true},
        PropertyRow{"TwoPinBaseColor", Make<TTwoJumper>, "BaseColor", Value(clGray), Value(clSilver)},
        PropertyRow{"TwoPinPinColor", Make<TTwoJumper>, "PinColor", Value(clYellow), Value(clWhite)},
        PropertyRow{"TwoPinJumperColor", Make<TTwoJumper>, "JumperColor", Value(clMaroon), Value(clNavy)},
        PropertyRow{"TwoPinOrientation", Make<TTwoJumper>, "Orientation", Value(otUp), Value(otLeft)},
        PropertyRow{"TwoPinBorderStyle", Make<TTwoJumper>, "BorderStyle", Value(bsSingle), Value(bsNone)},
        PropertyRow{"JumperState", Make<TThreeJumper>, "JumperState", Value(jsOpen), Value(jsRight)},
        PropertyRow{"ThreePinBaseColor", Make<TThreeJumper>, "BaseColor", Value(clGray), Value(clSilver)},
        PropertyRow{"ThreePinPinColor", Make<TThreeJumper>, "PinColor", Value(clYellow), Value(clWhite)},
        PropertyRow{"ThreePinJumperColor", Make<TThreeJumper>, "JumperColor", Value(clMaroon), Value(clNavy)},
        PropertyRow{"ThreePinOrientation", Make<TThreeJumper>, "Orientation", Value(otUp), Value(otRight)},
        PropertyRow{"ThreePinBorderStyle", Make<TThreeJumper>, "BorderStyle", Value(bsSingle), Value(bsNone)},
        PropertyRow{"AllowOpen", Make<TThreeJumper>, "AllowOpen", true, false}),
    RowName());

struct Publication {
    std::string Name;
    const QMetaObject* Class;
    const char* Property;
    bool Published;
};

class DrawingPublicationTest : public ::testing::TestWithParam<Publication> {};

TEST_P(DrawingPublicationTest, LayoutsReachOnlyWhatIsPublished)
{
    const Publication& p = GetParam();
    ASSERT_GE(p.Class->indexOfProperty(p.Property), 0) << "inherited at least";
    EXPECT_EQ(IndexOfPublishedProperty(p.Class, p.Property) >= 0, p.Published);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, DrawingPublicationTest,
    ::testing::Values(Publication{"SwitchHasNoOnClick", &TBaseAddress::staticMetaObject, "OnClick", false},
                      Publication{"SwitchHasNoColor", &TBaseAddress::staticMetaObject, "Color", false},
                      Publication{"SwitchHasNoFont", &TBaseAddress::staticMetaObject, "Font", false},
                      Publication{"SwitchHasOnMouseDown", &TBaseAddress::staticMetaObject, "OnMouseDown", true},
                      Publication{"TwoPinHasOnClick", &TTwoJumper::staticMetaObject, "OnClick", true},
                      Publication{"TwoPinHasNoParentColor", &TTwoJumper::staticMetaObject, "ParentColor", false},
                      Publication{"TwoPinHasNoOnDblClick", &TTwoJumper::staticMetaObject, "OnDblClick", false},
                      Publication{"ThreePinHasOnClick", &TThreeJumper::staticMetaObject, "OnClick", true},
                      Publication{"ThreePinHasNoParentFont", &TThreeJumper::staticMetaObject, "ParentFont", false},
                      Publication{"ThreePinHasAnchors", &TThreeJumper::staticMetaObject, "Anchors", true}),
    RowName());

TEST(DrawingLayoutTest, ALayoutSetsTheDrawingsByName)
{
    RegisterSetupCtrls();
    TForm form(nullptr);
    ReadLayout(&form, R"(<object class="TForm" name="F">
                           <object class="TBaseAddress" name="Switch">
                             <Orientation>otDown</Orientation><NumSwitches>8</NumSwitches>
                             <BaseAddressStr>0x2a5</BaseAddressStr><SwitchColor>clYellow</SwitchColor>
                           </object>
                           <object class="TTwoJumper" name="Two"><Closed>True</Closed><BorderStyle>bsNone</BorderStyle></object>
                           <object class="TThreeJumper" name="Three"><JumperState>jsRight</JumperState></object>
                         </object>)",
               QStringLiteral("drawings.xml"));
    auto* drawing = qobject_cast<TBaseAddress*>(form.FindComponent(QStringLiteral("Switch")));
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->Orientation(), otDown);
    EXPECT_EQ(drawing->BaseAddressStr(), QStringLiteral("2A4"));
    EXPECT_EQ(drawing->SwitchColor(), clYellow);
    auto* two = qobject_cast<TTwoJumper*>(form.FindComponent(QStringLiteral("Two")));
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->Closed());
    EXPECT_EQ(two->BorderStyle(), bsNone);
    auto* three = qobject_cast<TThreeJumper*>(form.FindComponent(QStringLiteral("Three")));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->JumperState(), jsRight);
}

} // namespace
