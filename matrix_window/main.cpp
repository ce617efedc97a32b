#include "matrix_window/invermat_application.h"
#include "matrix_window/tform1.h"

int main(int argc, char* argv[]) {
    invermat::InvermatApplication application(argc, argv);
    invermat::TForm1 form;
    form.show();
    return invermat::InvermatApplication::exec();
}
