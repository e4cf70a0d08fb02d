// The solver's window built directly in code with plain Qt Widgets, for comparing start-up.
#include "plain_form.h"
#include "ui_Tesmira_Unit.h"

int main(int argc, char* argv[]) { return RunPlainForm(argc, argv, Ui_TForm1::Form); }
