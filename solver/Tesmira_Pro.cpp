/*
 * Sets up the application and its form, then returns what Run gives.
 */
#include "Tesmira_Unit.h"

#include "TApplication.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.SetDesktopFileName("cz.tesmira.Tesmira_Pro");
    application.CreateForm(Form1);
    return application.Run();
}
