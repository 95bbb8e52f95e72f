#pragma once
// A recording printer put in place of a kind's registered one for one test, and the registered one
// back afterwards.

#include "printing/FormPrinters.h"

#include <utility>

namespace vt::test {

class ScopedFormPrinter {
public:
    ScopedFormPrinter(vt::printing::FormPrint kind, vt::printing::FormPrinter printer)
        : kind_(kind), previous_(vt::printing::formPrinters().remove(kind))
    {
        vt::printing::formPrinters().add(kind_, std::move(printer));
    }
    ~ScopedFormPrinter()
    {
        vt::printing::formPrinters().remove(kind_);
        if (previous_)
            vt::printing::formPrinters().add(kind_, std::move(previous_));
    }
    ScopedFormPrinter(const ScopedFormPrinter&) = delete;
    ScopedFormPrinter& operator=(const ScopedFormPrinter&) = delete;

private:
    vt::printing::FormPrint kind_;
    vt::printing::FormPrinter previous_;
};

} // namespace vt::test
