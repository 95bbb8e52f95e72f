// The printers the print dispatcher (Despacha.h) hands a job to, by kind: the Form 29, Form 50 and
// declaration sheets, whose print modules sit above this library.

#include "printing/FormPrinters.h"

namespace vt::printing {

const std::vector<FormPrint>& FormPrinters::kinds()
{
    // Built at the first call and kept for the process. Nothing derives it from the enum, so a
    // kind added there has to be added here as well.
    static const std::vector<FormPrint> todos{FormPrint::Form29Front,
                                              FormPrint::Form29FrontPeriod,
                                              FormPrint::Form29Back,
                                              FormPrint::Form29FrontPreprinted,
                                              FormPrint::Form29BackPreprinted,
                                              FormPrint::Form29FrontDraft,
                                              FormPrint::Form29BackDraft,
                                              FormPrint::SwornStatement,
                                              FormPrint::ProcessedDeclarations,
                                              FormPrint::ProcessedDeclarationsAll,
                                              FormPrint::WithholdingAdvance,
                                              FormPrint::Form50Draft};
    return todos;
}

bool FormPrinters::add(FormPrint kind, FormPrinter printer)
{
    // Calling an empty std::function throws, so refusing it here lets print call what it finds
    // without a check.
    if (!printer)
        return false;
    // emplace leaves an existing entry alone, so the first printer registered stays until remove
    // takes it out.
    return printers_.emplace(kind, std::move(printer)).second;
}

FormPrinter FormPrinters::remove(FormPrint kind)
{
    const auto it = printers_.find(kind);
    if (it == printers_.end())
        return {};
    // Moved out before the erase destroys the map's entry; the caller can hand it to add again to
    // restore it.
    FormPrinter quitado = std::move(it->second);
    printers_.erase(it);
    return quitado;
}

bool FormPrinters::has(FormPrint kind) const { return printers_.count(kind) > 0; }

bool FormPrinters::print(FormPrint kind, bool draft) const
{
    const auto it = printers_.find(kind);
    if (it == printers_.end())
        return false;
    // The function runs from inside the map, so a printer must not remove its own kind while it is
    // running.
    it->second(draft);
    return true;
}

FormPrinters& formPrinters()
{
    // A local static is built at its first use, so a module can register during program start
    // whatever the order of initialisation.
    static FormPrinters registro;
    return registro;
}

} // namespace vt::printing
