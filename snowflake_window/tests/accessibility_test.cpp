// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QAccessible>

namespace nivex {
namespace {

using AccessibilityTest = FormTest;

// A widget without an accessible interface gives an empty string, so the comparison fails instead
// of the test crashing.
QString Text(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(kind) : QString();
}

TEST_F(AccessibilityTest, DrawingIsNamedAndDescribedAtEachStep) {
    EXPECT_EQ(Text(PaintBox1, QAccessible::Name), QStringLiteral("Flocon de von Koch"));
    EXPECT_EQ(Text(PaintBox1, QAccessible::Description),
              QStringLiteral("Génération 1, 3 côtés"));
    // Two steps on from generation 1: each multiplies the sides by four, so 3 becomes 12, then 48.
    Suivant(2);
    EXPECT_EQ(Text(PaintBox1, QAccessible::Description),
              QStringLiteral("Génération 3, 48 côtés"));
    Click(BPrecedent);
    EXPECT_EQ(Text(PaintBox1, QAccessible::Description),
              QStringLiteral("Génération 2, 12 côtés"));
    // Triggered at generation 2, so the restart must rewrite the description rather than find it
    // already right.
    Trigger(Recommncer1);
    EXPECT_EQ(Text(PaintBox1, QAccessible::Description),
              QStringLiteral("Génération 1, 3 côtés"));
}

} // namespace
} // namespace nivex
