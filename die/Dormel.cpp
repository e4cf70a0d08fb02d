/*
 * Names the desktop file, creates Form1 and returns Run's result.
 */
#include "Unit1.h"

#include "TApplication.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.SetDesktopFileName("cz.tesmira.Dormel");
    application.CreateForm(Form1);
    return application.Run();
}
