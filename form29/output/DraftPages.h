#pragma once
// The Form 29 drafts drawn line by line on plain paper, without a template: each numbered line
// of the form with its caption, code boxes, amounts and sign, the name block and the totals on
// the front, the identification block on the back. "2" are the pages of the years before 2006.

#include "session/PrintState.h"

void ImprimeAnversoBorrador(TablaImpresion& impresion);
void ImprimeAnversoBorrador2(TablaImpresion& impresion);
void ImprimeReversoBorrador(TablaImpresion& impresion);
void ImprimeReversoBorrador2(TablaImpresion& impresion);
