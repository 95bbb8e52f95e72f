// State of the transfer to the certificates product: the manager and database of the taxpayer's
// certificates file, the product's settings read at its opening, the two row records the transfer fills and
// the writers store, and the switch of the taxpayer classes with participations.

#include "session/CertificatesState.h"

#include "platform/db/AliasManager.h"

namespace vt::session {
CertificatesState certificates;

// Out of line so that the header need not see AliasManager.
CertificatesState::CertificatesState() = default;
CertificatesState::~CertificatesState() = default;
} // namespace vt::session
