#include "snowflake_window/application.h"

#include "snowflake_window/error_box.h"

namespace nivex {

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowErrorBox(TextOfCurrentException());
        return false;
    }
}

} // namespace nivex
