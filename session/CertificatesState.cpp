#include "session/CertificatesState.h"

#include "platform/db/AliasManager.h"

namespace vt::session {
CertificatesState certificates;

// Out of line so that the header need not see AliasManager.
CertificatesState::CertificatesState() = default;
CertificatesState::~CertificatesState() = default;
} // namespace vt::session
