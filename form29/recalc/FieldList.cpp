// The list of Form 29 fields in the order the form printing and its HTML copy read them.

#include "form29/recalc/Recalculation.h"

#include "session/F29State.h"

namespace {

// In the order the form printing and its HTML copy read them.
const char* const kPrintedColumns[] = {
    "ndc585", "ndc586",  "ndc714",  "ndc515", "ndc503", "ndc716", "ndc110", "ndc512", "ndc509", "ndc708", "ndc516",
    "ndc500", "ndc20",   "ndc142",  "ndc715", "ndc587", "ndc720", "ndc502", "ndc717", "ndc111", "ndc513", "ndc510",
    "ndc709", "ndc517",  "ndc501",  "ndc154", "ndc518", "ndc713", "ndc538", "ndc511", "ndc514", "ndc564", "ndc521",
    "ndc566", "ndc560",  "ndc584",  "ndc562", "ndc519", "ndc520", "ndc524", "ndc525", "ndc527", "ndc528", "ndc531",
    "ndc532", "ndc534",  "ndc535",  "ndc536", "ndc553", "ndc504", "ndc593", "ndc594", "ndc592", "ndc539", "ndc718",
    "ndc164", "ndc127A", "ndc544A", "ndc523", "ndc712", "ndc537", "ndc77",  "ndc89",  "ndc50",  "ndc48",  "ndc151",
    "ndc153", "ndc54",   "ndc56",   "ndc588", "ndc589", "ndc30",  "ndc563", "ndc115", "ndc68",  "ndc62",  "ndc565",
    "ndc120", "TASAMIN", "ndc122",  "ndc123", "ndc700", "ndc701", "ndc702", "ndc711", "ndc703", "ndc152", "ndc70",
    "ndc66",  "ndc595",  "ndc91",   "ndc92",  "ndc93",  "ndc94",  "ndc529", "ndc530", "ndc409", "ndc522", "ndc526",
    "ndc113", "ndc28",   "ndc548",  "ndc540", "ndc541", "ndc549", "ndc550", "ndc577", "ndc32",  "ndc150", "ndc146",
    "ndc545", "ndc546",  "ndc710",  "ndc602", "ndc575", "ndc576", "ndc574", "ndc33",  "ndc580", "ndc149", "ndc582",
    "ndc85",  "ndc551",  "ndc559",  "ndc508", "ndc533", "ndc552", "ndc603", "ndc507", "ndc506", "ndc556", "ndc557",
    "ndc558", "ndc543",  "ndc573",  "ndc598", "ndc39",  "ndc554", "ndc597", "ndc555", "ndc596", "ndc704", "ndc705",
    "ndc706", "ndc160",  "ndc161",  "ndc570", "ndc126", "ndc128", "ndc571", "ndc572", "ndc568", "ndc590", "ndc547",
    "ndc707", "ndc73",   "ndc130",  "ndc591", "ndc721", "ndc722", "ndc723", "ndc724", "ndc729", "ndc730", "ndc731",
    "ndc732", "ndc733",  "ndc734",  "ndc735", "ndc736", "ndc725", "ndc737", "ndc727", "ndc728", "ndc738", "ndc739",
    "ndc740", "ndc741",  "ndc742",  "ndc743", "ndc744", "ndc745", "b750"};

} // namespace

// Copies the fixed table of column names, position by position, into the session's shared
// gCamposF29. The position is what carries the meaning: a name inserted or moved in the table
// shifts the ones after it for whoever reads the list by index. Most entries are month-record
// columns with the ndc prefix, but TASAMIN and b750 stand among them without it, so the prefix
// can't be taken for granted.
void CargaListaCamposF29()
{
    // Filling starts at position 0, so ndc585 lands at 0 and ndc500 at 11. The table's length
    // alone ends the loop, which means gCamposF29 must have room for each name; positions past the
    // last one keep what they held.
    int i = 0;
    for (const char* nombre : kPrintedColumns)
        gCamposF29[i++] = QString::fromLatin1(nombre);
}
