// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "snowflake/available_memory.h"
#include "snowflake/snowflake.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <optional>
#include <stdexcept>

namespace nivex {
namespace {

// Makes steps run out of memory and events throw, then checks what reaches the user. A memory
// probe that reports zero bytes left has the model refuse a step once it needs more storage; the
// window must then show one error and keep its generation and picture. The fixture records error
// texts instead of showing them, so the tests of the real message box first remove that recorder
// and answer the box from a timer.
std::optional<std::uint64_t> NothingLeft() {
    return 0;
}

class OutOfMemoryTest : public FormTest {
protected:
    // The probe outlives the form, so it is reset here even when a test stops early; otherwise
    // later tests would be refused their steps too.
    void TearDown() override {
        SetMemoryProbe(nullptr);
        FormTest::TearDown();
    }
};

TEST_F(OutOfMemoryTest, RefusedStepShowsTheErrorAndDrawsNothing) {
    SetMemoryProbe(NothingLeft);
    // Steps go on while the storage at hand suffices; the first that needs more is refused.
    for (int i = 0; i < 16 && errors_.empty(); ++i) {
        // Which step gets refused is not known beforehand, so the state is noted before each one
        // and compared only after the refusal.
        const QImage before = Image().copy();
        const std::uint16_t generation = form_->Model().Generation();
        Click(BSuivant);
        if (!errors_.empty()) {
            EXPECT_EQ(form_->Model().Generation(), generation);
            EXPECT_EQ(Image(), before);
        }
    }
    ASSERT_EQ(errors_, std::vector<QString>{QStringLiteral("Mémoire insuffisante")});
    EXPECT_TRUE(form_->isVisible());

    // With memory back the same window steps on.
    SetMemoryProbe(nullptr);
    const std::uint16_t generation = form_->Model().Generation();
    Click(BSuivant);
    EXPECT_EQ(form_->Model().Generation(), generation + 1);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(OutOfMemoryTest, BoxIsTitledWithTheWindowsCaption) {
    // Drops the recorder that the fixture installed, so that the real box opens.
    SetErrorBox({});
    SetMemoryProbe(NothingLeft);
    QString title;
    QString text;
    // The box is modal; answer it from within its own loop.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // The timer also fires while no box is open; the cast then gives null and the tick does
        // nothing. The texts are read before accept() ends the box's loop.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    answer.start(10);
    // A filled text means that the box was shown and answered; 16 steps bound the loop if no
    // refusal comes.
    for (int i = 0; i < 16 && text.isEmpty(); ++i) {
        Click(BSuivant);
    }
    EXPECT_EQ(text, QStringLiteral("Mémoire insuffisante"));
    EXPECT_EQ(title, QStringLiteral("Flocons de von Koch"));
}

// As wide as its caption needs in the title bar, as the progress dialog is: the caption whole,
// in bold, with room for the icon and the buttons beside it.
TEST_F(OutOfMemoryTest, BoxIsWideEnoughForItsCaption) {
    SetErrorBox({});
    SetMemoryProbe(NothingLeft);
    QString title;
    int width = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            width = box->width();
            box->accept();
        }
    });
    answer.start(10);
    for (int i = 0; i < 16 && title.isEmpty(); ++i) {
        Click(BSuivant);
    }
    ASSERT_EQ(title, QStringLiteral("Flocons de von Koch"));
    QFont bold = form_->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The room for icon and buttons grows with the font: a line height of 16 asks for 6 * (16 + 8)
    // = 144 pixels beyond the caption.
    EXPECT_GE(width, metrics.horizontalAdvance(title) + 6 * (metrics.height() + 8));
}

class Thrower : public QObject {
public:
    bool event(QEvent*) override { throw std::runtime_error("échec"); }
};

TEST_F(FormTest, ExceptionEscapingAnEventReachesTheErrorBox) {
    Thrower thrower;
    QEvent event(QEvent::User);
    // The exception must be caught on the way out of event(), before it reaches the caller; the
    // event then counts as not handled.
    EXPECT_FALSE(QApplication::sendEvent(&thrower, &event));
    EXPECT_EQ(errors_, std::vector<QString>{QStringLiteral("échec")});
}

TEST(ExceptionText, NamesExhaustedMemoryInFrench) {
    // TextOfCurrentException reads the exception being handled, so it has to be called inside the
    // catch block.
    const auto textOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return TextOfCurrentException();
        }
        return QString();
    };
    EXPECT_EQ(textOf([] { throw std::bad_alloc(); }), QStringLiteral("Mémoire insuffisante"));
    EXPECT_EQ(textOf([] { throw std::length_error("trop long"); }), QStringLiteral("trop long"));
    // An int has no what() to quote, so a general text is expected.
    EXPECT_EQ(textOf([] { throw 42; }), QStringLiteral("Erreur inattendue"));
}

} // namespace
} // namespace nivex
