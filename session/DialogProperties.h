#pragma once
// The public properties of the Form 29 detail dialogs (Dbx40, Dbx52, LibVta...). A page sets the
// properties a line needs before it opens the dialog by name through routines().windows; the
// dialog reads them when it shows. Like the dialog instances they stand for, they keep between
// openings what the next opening does not set again, for the whole run.

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <map>

namespace vt::session {
struct DetailDialogState {
    std::map<QString, QVariantMap> properties;
};
extern DetailDialogState detailDialogs;

// The properties of one dialog ("cConcepto" -> "VTAFAC", "bValida" -> true...).
inline QVariantMap& dialogProperties(const QString& dialog) { return detailDialogs.properties[dialog]; }
} // namespace vt::session
