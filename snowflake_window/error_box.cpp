#include "snowflake_window/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <new>
#include <utility>

namespace nivex {

namespace {

void ShowMessageBox(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Nivex"), text);
}

ErrorBox& CurrentBox() {
    static ErrorBox box = ShowMessageBox;
    return box;
}

} // namespace

QString TextOfCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Mémoire insuffisante");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Erreur inattendue");
    }
}

void ShowErrorBox(const QString& text) {
    CurrentBox()(text);
}

void SetErrorBox(ErrorBox box) {
    CurrentBox() = box ? std::move(box) : ErrorBox(ShowMessageBox);
}

} // namespace nivex
