// The program's report templates are drawn by code and found by file name in a table; a host outside the
// program gets them registered here before a control opens one.

#include "libraries/Pellion/internal/Plantillas.h"

#include "form29/output/F29Templates.h"
#include "printing/reports/BookReports.h"

#include <mutex>

void vt::pellion::registraPlantillas()
{
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        vt::printing::registerBookTemplates();
        vt::f29out::registerForm29Templates();
    });
}
