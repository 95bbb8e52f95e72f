#pragma once
// The submission folders of the period and the move of the upload file into them under the
// taxpayer's key in lower case.

#include <QString>

namespace vt::output {

// The upload file in the folder the taxpayer key names.
QString uploadFileOfTaxpayerKey();
// Creates ENVIOSII, BVFORM29, the year and the month folders (errors ignored).
void makeSubmissionFolders();
// Makes the folders, replaces an earlier copy with the upload file and removes the upload file; false (and the
// warning shown) when the file is missing or cannot be copied or deleted.
bool fileUploadForSubmission();

} // namespace vt::output
