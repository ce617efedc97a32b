// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

namespace invermat {

namespace {

MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

// Qt makes the box as wide as its caption alone; the window manager writes the
// caption in the frame beside the frame's icon and buttons, each about as wide
// as the bar is high.
int CaptionWidth(const QMessageBox& box) {
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return metrics.horizontalAdvance(box.windowTitle()) + 5 * bar;
}

void RunBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok);
    // A fixed box the user reads and closes: no minimize or maximize button.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    auto* grid = static_cast<QGridLayout*>(box.layout());
    grid->addItem(new QSpacerItem(CaptionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
    if (Observer()) {
        Observer()(box);
    }
    box.exec();
}

} // namespace

void ShowMessage(const QString& text) {
    RunBox(QMessageBox::NoIcon, text);
}

void ShowError(const QString& text) {
    RunBox(QMessageBox::Critical, text);
}

void SetMessageBoxObserver(MessageBoxObserver observer) {
    Observer() = std::move(observer);
}

} // namespace invermat
