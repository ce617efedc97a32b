#include "extended/floating_environment.h"
#include "snowflake_window/application.h"
#include "snowflake_window/color_dialog.h"
#include "snowflake_window/tform1.h"

int main(int argc, char** argv) {
    x87::SetUpThread();
    // Before anything can open the settings.
    nivex::KeepCustomColoursInMemory();
    nivex::TApplication app(argc, argv);
    nivex::TForm1 form;
    form.show();
    return app.exec();
}
