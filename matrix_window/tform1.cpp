#include "matrix_window/tform1.h"

#include "matrix/real48.h"
#include "matrix_window/cell_walk.h"
#include "matrix_window/decimal_separator.h"
#include "matrix_window/float_to_str.h"
#include "matrix_window/grid_commands.h"
#include "matrix_window/random_generator.h"
#include "matrix_window/uncaught_errors.h"
#include "matrix_window/window_state.h"

#include <QFont>
#include <QStringList>

namespace invermat {

TForm1* Form1 = nullptr;

namespace {

constexpr int DesignedLeft = 319;
constexpr int DesignedTop = 200;

// The form description cannot give a font's size in pixels; each face falls
// back to a metric-compatible one where it is missing.
QFont DesignedFont(const QStringList& families, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

QString CellText(const Real48& value) {
    return QString::fromStdString(FloatToStr(Real48ToExtended(value), CellDecimalSeparator()));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    setupUi(this);
    const QFont formFont = DesignedFont({"MS Sans Serif", "Liberation Sans"}, 13);
    setFont(formFont);
    SpinEdit1->setFont(formFont);
    Matrice->setFont(DesignedFont({"Courier New", "Liberation Mono"}, 13));
    Inversion->setFocus();
    // The description places only the children; the window's own place is the designed one.
    move(DesignedLeft, DesignedTop);
    SetOuterSize(size());
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::FormCreate() {
    FirstLayout = true;
    MatrixOrder = static_cast<std::uint8_t>(SpinEdit1->value());
}

void TForm1::InversionClick() {
    GuardHandler([] { InvertGridMatrix(MatrixOrder, EntryMatrix); });
}

void TForm1::QuitClick() {
    close();
}

// Only the first event and a new order lay out: a click or a focus entry at an
// unchanged order would otherwise empty the cells the user typed.
void TForm1::SpinEdit1Change() {
    GuardHandler([this] {
        if (!FirstLayout && SpinEdit1->value() == MatrixOrder) {
            return;
        }
        MatrixOrder = static_cast<std::uint8_t>(SpinEdit1->value());
        ResizeGrid(MatrixOrder);
    });
}

void TForm1::HasardClick() {
    GuardHandler([this] {
        MatrixOrder = static_cast<std::uint8_t>(SpinEdit1->value());
        ForEachCell(MatrixOrder, [this](int i, int j) {
            const int r = Random(40);
            ExtendedToReal48(x87::Extended(20 - r), EntryMatrix(i, j));
            Matrice->SetCell(j - 1, i - 1, CellText(EntryMatrix(i, j)));
        });
    });
}

void TForm1::ClearClick() {
    GuardHandler([this] {
        ForEachCell(MatrixOrder, [this](int i, int j) {
            EntryMatrix(i, j) = Real48Zero;
            Matrice->SetCell(j - 1, i - 1, QStringLiteral("0"));
        });
    });
}

QSize TForm1::FrameExtra() const {
    return frameGeometry().size() - size();
}

QSize TForm1::OuterSize() const {
    return size() + FrameExtra();
}

void TForm1::SetOuterSize(QSize outer) {
    outerSize_ = outer;
    frameApplied_ = FrameExtra();
    resize(outer - frameApplied_);
}

// The frame is known only once the window system has drawn it; the outer size
// asked for before then is kept by shrinking the inside.
void TForm1::FitFrame() {
    if (FrameExtra() != frameApplied_) {
        SetOuterSize(outerSize_);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitFrame();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrame();
}

} // namespace invermat
