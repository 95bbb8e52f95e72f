#pragma once
// The upload-file command's work around the upload dialog: the submission folders of the period
// and the move of the upload file into them under the taxpayer's key in lower case.

#include <QString>

namespace vt::shell {

// ENVIOSII/BVFORM29/<year>/<mm>/<key>.txt under the installation root, in lower case.
QString submissionCopyPath();
// The upload file the dialog writes in the taxpayer folder.
QString uploadFilePath();
// Creates ENVIOSII, BVFORM29, the year and the month folders (errors ignored).
void makeSubmissionFolders();
// Replaces an earlier copy with the upload file and removes the upload file; false (and the
// warning shown) when the file is missing or cannot be copied or deleted.
bool fileUploadForSubmission();

} // namespace vt::shell
