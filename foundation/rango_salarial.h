#pragma once

#include "foundation/currency.h"
#include "foundation/enumeraciones.h"

#include <QString>

#include <vector>

namespace cardo {

// One fixed perception of the other-perceptions catalogue as the salary dialogs use it: a fixed
// amount or a percentage of the salary (with an optional cap), and how IMSS and income tax treat it.
struct OtrasPer final
{
    QString codigo;
    // The catalogue's description (TB_ELEMENT): lists show "codigo=descripcion".
    QString descripcion;
    Currency monto;
    TipoOtrasPer tipo = TipoOtrasPer::toCantidad;
    Currency tasa;
    IMSSOtrasPer imss = IMSSOtrasPer::ioExento;
    ISPTOtrasPer ispt = ISPTOtrasPer::soExento;
    Currency tope;
    Currency gravado;
};

// The amount that a perception adds to the salary: its fixed amount, or salario x tasa / 100
// (rounded half away from zero to ten-thousandths) capped by its tope when the tope is above 0.
Currency montoOtraPer(const OtrasPer &percepcion, Currency salario);

// The daily salary of a salary range: the percentage `rango` applies to the salary plus the fixed
// perceptions, and the perceptions stay as they are, so the result is R x (salario + P) - P with
// R = rango / 100 (four decimals) and P the perceptions' sum, rounded half away from zero to
// cents. A rango below 1 counts as 100; with 100, or a salary not above 0, the salary comes
// back unchanged. A result outside the amounts' range raises an ArithmeticError.
Currency calculaRangoSalarial(Currency rango, const std::vector<OtrasPer> &percepciones, Currency salario);

} // namespace cardo
