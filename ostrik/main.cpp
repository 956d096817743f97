/*
 * Starts the application, has it create the form, and returns the event loop's exit code.
 */
#include "tapplication.h"
#include "tform1.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    Application.Initialize();
    Application.CreateForm(Form1);
    return Application.Run();
}
