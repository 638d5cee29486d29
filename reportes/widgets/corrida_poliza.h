#pragma once

#include "foundation/enumeraciones.h"
#include "reportes/definicion_listado.h"
#include "reportes/widgets/corrida_listado.h"

#include <QString>

#include <vector>

namespace cardo {

class DmReportes;

// One line of a journal: the account, its comment and its debit or credit.
struct AsientoPoliza final
{
    QString cuenta;
    QString comentario;
    double cargo = 0;
    double abono = 0;
};

// The journal whose header is the report data module's cdsEditReporte and whose accounts are the
// item rows of kind 0 of cdsCampoRep, over the rows that the report's condition and filters (those
// of the definition) choose: a journal (kind 3) sums each account's amount formula into its line;
// a journal by concept (kind 4) sums the amount of each account's payroll concept (CR_CALC) under
// the account its formula gives for each employee, one line per account that results. The side
// is the account's CR_OPER (0 debit, 1 credit). Raises, as the listing's run does, when the
// journal has no accounts, no rows answer the filters or the server refuses a formula; an empty
// list when the user cancelled the parameters.
std::vector<AsientoPoliza> calculaPoliza(DmReportes &dm, const ContextoCorridaListado &contexto,
                                         DefinicionListado definicion, TipoReporte tipo);

// The journal's lines as a listing (account, comment, debit, credit, with their totals) under the
// report's name, to the preview or to the printer.
bool imprimePoliza(const std::vector<AsientoPoliza> &asientos, const QString &nombre, bool esPreview);

} // namespace cardo
