#pragma once
// The account lines of one amount of a purchase document (document, amount type, kind).

#include <QString>
#include <cstdint>
#include <vector>

struct RegComDetalle;

namespace vt::books::purchases {
// Which lines of the pair to take.
enum class Lines { WithAccount, WithoutAccount, All };
} // namespace vt::books::purchases

// The lines of the pair, with an account ordered by account; false (shown) when the query fails.
bool AbrirDetCompra(std::vector<RegComDetalle>& lines, int32_t nlNumItemFacCom, int16_t nbTipoMonto, int16_t nbTipoCta,
                    vt::books::purchases::Lines which);
// The sum of the pair's lines, 0 when there are none or the query fails.
double SumarMontoDetCompra(int32_t nlNumItemFacCom, int16_t nbTipoMonto, int16_t nbTipoCta,
                           vt::books::purchases::Lines which);
// Whether the pair already has a line for the account.
bool ExisteCtaDetCompra(int32_t nlNumItemFacCom, int32_t nlNumItemCta, int16_t nbTipoMonto, int16_t nbTipoCta);
