// The whole process-wide state at once.

#include "session/Session.h"

#include "common/Conversions.h"
#include "platform/db/AliasManager.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/ExchangeState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/InjectionState.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/SalesState.h"
#include "session/SetupState.h"
#include "session/Shell.h"
#include "session/UserSession.h"
#include "session/WithholdingsState.h"

#include <cstdlib>

namespace vt::session {

PeriodState period;
UserState user;
BooksState books;
ParameterState parameters;
F29State f29;
PrintState print;
SetupState setup;
ExchangeState exchange;
WithholdingsState withholdings;
SalesState sales;
FeedState feed;
DetailDialogState detailDialogs;
InjectionState injection;

// Out of line so that the headers need not see AliasManager.
BooksState::BooksState() = default;
BooksState::~BooksState() = default;
BooksState::BooksState(BooksState&&) noexcept = default;
BooksState& BooksState::operator=(BooksState&&) noexcept = default;
F29State::F29State() = default;
F29State::~F29State() = default;
F29State::F29State(F29State&&) noexcept = default;
F29State& F29State::operator=(F29State&&) noexcept = default;

Routines& routines()
{
    static Routines table;
    return table;
}

namespace {
Shell defaultShell;
Shell* current = &defaultShell;
} // namespace

Shell& shell() { return *current; }

QString taxpayerFolder() { return vt::fs::nativePath(vt::folders::taxpayerFolder(gCarpetaRut) + QStringLiteral("/")); }

void setShell(Shell* replacement) { current = replacement ? replacement : &defaultShell; }

namespace {

// The session's databases, in order: the month record before the manager that holds its database.
void closeDatabases()
{
    f29.gRsF29.close();
    f29.gGestorBDF29.reset();
    f29.gGestorBDPPM.reset();
    books.gGestorBD.reset();
    books.gGestorBDGuardado.reset();
    books.gGestorBDAnterior.reset();
}

// The end of the program (a return from main, or the message service's "end the program" through
// std::exit) closes them before the objects of the process are torn down: open transactions
// are rolled back and no journal is left for the next start to recover.
const bool closeDatabasesAtExit = std::atexit([] { closeDatabases(); }) == 0;

} // namespace

void reset()
{
    closeDatabases();
    vt::fs::resetWriteRefusal();
    f29 = F29State();
    books = BooksState();
    period = PeriodState();
    user = UserState();
    parameters = ParameterState();
    print = PrintState();
    setup = SetupState();
    exchange = ExchangeState();
    withholdings = WithholdingsState();
    sales = SalesState();
    feed = FeedState();
    detailDialogs = DetailDialogState();
    injection = InjectionState();
    routines() = Routines();
    setShell(nullptr);
}

} // namespace vt::session

QString PeriodoActual() { return vt::periodText(gMesTrabajo, gAnoTrabajo); }

namespace vt::session {

void fillSetupContext()
{
    gDatosAsistente.sCarpetaRut = gCarpetaRut;
    gDatosAsistente.sDigitoVerificador = gRutContribuyenteFmt.mid(11, 1);
    gDatosAsistente.nAnoAsistente = gAnoTrabajo;
    gDatosAsistente.nMesAsistente = gMesTrabajo;
}

} // namespace vt::session
