/*
 * Handles the command line first and opens the windows only when that request asks for them.
 */
#include "app/batch_report_pdf.h"
#include "app/command_line.h"
#include "app/windowed_program.h"

int main(int argc, char* argv[]) {
    const StartRequest request = RunCommandLine(argc, argv, WriteReportPdf);
    if (!request.startWindows)
        return request.exitStatus;
    return RunWindowedProgram(argc, argv, request.programDir, request.dataFile);
}
