#pragma once
// The printers the print dispatcher (Despacha.h) hands a job to, by kind: the Form 29, Form 50 and
// declaration sheets, whose print modules sit above this library. Each module registers its
// printers at start. The chosen book prints in this library and is called directly.

#include <functional>
#include <map>
#include <vector>

namespace vt::printing {

enum class FormPrint {
    Form29Front,           // report template, from 2006
    Form29FrontPeriod,     // report template, from April 2008
    Form29Back,            // report template, from 2006
    Form29FrontPreprinted, // pre-printed sheet, before 2006
    Form29BackPreprinted,  // pre-printed sheet, before 2006
    Form29FrontDraft,      // draft drawn line by line, before 2006
    Form29BackDraft,       // draft drawn line by line, before 2006
    SwornStatement,
    ProcessedDeclarations,    // the listing of the period's processed declarations
    ProcessedDeclarationsAll, // the same for every period
    WithholdingAdvance,
    Form50Draft,
};

// draft: the draft switch of the report-template printers; every printer takes what it prints
// from the session.
using FormPrinter = std::function<void(bool draft)>;

class FormPrinters {
public:
    // Every kind, in the order above.
    static const std::vector<FormPrint>& kinds();

    // False, and the registry unchanged, when the kind already has a printer or `printer` is empty.
    bool add(FormPrint kind, FormPrinter printer);
    // Takes the kind's printer out; empty when it had none.
    FormPrinter remove(FormPrint kind);
    bool has(FormPrint kind) const;
    // Runs the kind's printer; false for a kind without one, which prints nothing.
    bool print(FormPrint kind, bool draft = false) const;

private:
    std::map<FormPrint, FormPrinter> printers_;
};

FormPrinters& formPrinters();

} // namespace vt::printing
