/*
 * Fills a context with employee lookup callbacks that read EMPLEADO into one shared data set and
 * log the lookup modes requested.
 */
#include "recursos/tests/historiales_test_support.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/table_catalog.h"
#include "foundation/field.h"

namespace cardo {

// The callbacks capture this object, so it must outlive their use by the context.
void LookupEmpleadosPrueba::instala(ContextoRecursos &c)
{
    c.empleadoLookup = [this](int numero, QString &descripcion) {
        TableDef def;
        def.name = QStringLiteral("EMPLEADO");
        def.key = QStringList{QStringLiteral("CB_CODIGO")};
        // PRETTYNAME is computed by the query. COALESCE guards the second surname: a NULL there
        // would make the whole name NULL.
        def.columns = {
            columna("CB_CODIGO", FieldType::Integer, 0, true),
            columna("PRETTYNAME", FieldType::String, 92, false,
                    QStringLiteral("(CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || CB_NOMBRES)"),
                    true),
            columna("CB_BAN_ELE", FieldType::String, 30),
            columna("CB_CTA_VAL", FieldType::String, 30),
            columna("CB_CTA_GAS", FieldType::String, 30),
            columna("CB_INFTIPO", FieldType::SmallInt),
            columna("CB_INFCRED", FieldType::String, 30),
            columna("CB_INFTASA", FieldType::Float),
            columna("CB_INF_OLD", FieldType::Float),
            columna("CB_INFMANT", FieldType::String, 1),
            columna("CB_INF_INI", FieldType::Date),
        };
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), numero}};
        datos.setData(DataSetOperations::readTable(m_db, def, read));
        datos.first();
        // An unknown number leaves the data set empty and the description untouched.
        if (datos.isEmpty()) {
            return false;
        }
        descripcion = datos.field(QStringLiteral("PRETTYNAME")).asString();
        return true;
    };
    // Hands out the data set that the lookup fills, so its fields belong to the last number looked
    // up.
    c.cdsEmpleadoLookup = [this] { return &datos; };
    c.setLookupEmpleado = [this](int tipo) { modos.push_back(tipo); };
    c.resetLookupEmpleado = [this] { modos.push_back(-1); };
}

} // namespace cardo
