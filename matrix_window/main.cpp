#include "matrix_window/tform1.h"
#include "matrix_window/uncaught_errors.h"

int main(int argc, char* argv[]) {
    invermat::InvermatApplication application(argc, argv);
    invermat::InvermatApplication::setApplicationName(QStringLiteral("Invermat"));
    invermat::TForm1 form;
    form.show();
    return invermat::InvermatApplication::exec();
}
