#pragma once

#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "server_api/e2e/tests/end_to_end_support.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace cardo {

// A lookup data set of "code=description" rows with the key and description fields given.
void recursosLlenaLookup(VelaLookupDataSet &ds, const QString &nombre, const QString &llave,
                         const QString &descripcion, const QStringList &filas);
// An incidence of the tests' incidence table: code, name, class (TB_INCIDEN) and leave class
// (TB_PERMISO, -1 for any).
struct IncidenciaPrueba final
{
    const char *codigo;
    const char *nombre;
    int clase;
    int permiso;
};
// The incidence lookup "cdsIncidencias" (TB_CODIGO, TB_ELEMENT, TB_INCIDEN, TB_PERMISO) with the rows.
void recursosLlenaIncidencias(VelaLookupDataSet &ds, const std::vector<IncidenciaPrueba> &filas);
// The rows of a data set as "value|value|..." over the fields named, in its order.
QStringList recursosRenglones(ClientDataSet &ds, const QStringList &campos);

// The employee records module against the stand-in server, signed in as the demo's administrator
// (user 1) with every right granted on the client. The demo's tools history was written in 2023;
// the session's default date is 01/07/2027 and the active employee is `empleado`. The tools
// catalogue, the sizes and the return reasons are small lookup sets of the test.
class RecursosEndToEndTest : public EndToEndTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }
    int cuentaServidor(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }

    int empleado = 1;
    std::vector<std::vector<int>> avisos;
    VelaLookupDataSet tools;
    VelaLookupDataSet tallas;
    VelaLookupDataSet motivos;
    std::unique_ptr<DmRecursos> dm;
};

} // namespace cardo
