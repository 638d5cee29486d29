/*
 * Adds to a company's database the payroll stamping part of the demo report dictionary, together
 * with the listings built on it. Constant tables at the top hold the fields, reports and report
 * items, and one method writes them in a single transaction: entities, then their fields, then the
 * relations from the payroll entity, then the reports and finally their items. The tables are tied
 * by position, since an item names its report by index and the real report code is known only once
 * the report rows are numbered. A report name already present in the database makes the whole run
 * a no-op.
 */
#include "appserver/reporteadordd/demo_timbrado.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/tipo_entidad.h"

#include <QVariant>

namespace cardo {

namespace {

using DT = DemoTimbrado;

// One row of R_ATRIBUTO: a field that reports can use from the entity it belongs to.
struct DemoTimbradoCampo
{
    int entidad;
    const char *campo;
    const char *titulo;
    int tipo; // 0 yes/no, 1 decimals, 2 integer, 3 date, 4 text
    int ancho;
};

// Rows of one entity have to stay together, because the field order is counted along this table
// and starts again at 1 whenever the entity changes.
const DemoTimbradoCampo kDemoTimbradoCampos[] = {
    {DT::kEntidadEmpleadosTimbrado, "CB_CODIGO", "Número de empleado", 2, 6},
    {DT::kEntidadEmpleadosTimbrado, "PRETTYNAME", "Nombre completo", 4, 60},
    {DT::kEntidadEmpleadosTimbrado, "CB_RFC", "R.F.C.", 4, 13},
    {DT::kEntidadEmpleadosTimbrado, "CB_CURP", "C.U.R.P.", 4, 18},
    {DT::kEntidadEmpleadosTimbrado, "CB_SEGSOC", "Número de seguro social", 4, 11},
    {DT::kEntidadEmpleadosTimbrado, "CB_NIVEL0", "Nivel de confidencialidad", 4, 6},
    {DT::kEntidadRegistrosPatronales, "TB_CODIGO", "Registro patronal", 4, 6},
    {DT::kEntidadRegistrosPatronales, "TB_NUMREG", "Número de registro", 4, 20},
    {DT::kEntidadRegistrosPatronales, "RS_CODIGO", "Razón social", 4, 6},
    {DT::kEntidadMovimientos, "PE_YEAR", "Año", 2, 4},
    {DT::kEntidadMovimientos, "PE_TIPO", "Tipo de periodo", 2, 2},
    {DT::kEntidadMovimientos, "PE_NUMERO", "Número de periodo", 2, 3},
    {DT::kEntidadMovimientos, "CB_CODIGO", "Número de empleado", 2, 6},
    {DT::kEntidadMovimientos, "CO_NUMERO", "Concepto", 2, 4},
    {DT::kEntidadMovimientos, "MO_PERCEPC", "Percepción", 1, 12},
    {DT::kEntidadMovimientos, "MO_DEDUCCI", "Deducción", 1, 12},
    {DT::kEntidadMovimientos, "MO_X_ISPT", "Exento", 1, 12},
    {DT::kEntidadIncapacidades, "IN_TIPO", "Tipo de incapacidad", 4, 6},
    {DT::kEntidadIncapacidades, "IN_DIAS", "Días", 2, 4},
    {DT::kEntidadIncapacidades, "IN_FEC_INI", "Inicio", 3, 10},
    {DT::kEntidadIncapacidades, "IN_FEC_FIN", "Fin", 3, 10},
};

struct DemoTimbradoReporte
{
    const char *nombre;
    // Stored as written in RE_FILTRO; empty where the report sets no condition of its own.
    const char *filtro; // RE_FILTRO
};

// The position here is what DemoTimbradoItem::reporte refers to, so a report inserted in the
// middle shifts the items of those after it. The first name also serves as the mark that the data
// is already loaded. The incapacity filter is an overlap test: days 10 to 20 against a period of
// 16 to 31 pass (10 <= 31 and 20 >= 16), while days 1 to 15 fail because 15 >= 16 is false.
const DemoTimbradoReporte kDemoTimbradoReportes[] = {
    {"1.2 Timbrado de nómina", ""},
    {"1.2 Timbrado detalle concepto", ""},
    {"1.2 Timbrado tiempo extra", "NOMINA.NO_DOBLES > 0 OR NOMINA.NO_TRIPLES > 0"},
    {"1.2 Timbrado incapacidades",
     "INCAPACI.IN_FEC_INI <= PERIODO.PE_FEC_FIN AND INCAPACI.IN_FEC_FIN >= PERIODO.PE_FEC_INI"},
    {"1.2 Timbrado subcontratos", "NOMINA.CB_CODIGO < 0"},
};

// The items: report (index of the table above), kind (0 column, 2 order), position, title, formula,
// type, CR_CALC (-2 the empty separator line, 1 a formula of the server's SQL). The amounts carry
// their concept's class, which the stamping request matches them by.
struct DemoTimbradoItem
{
    int reporte;
    // Kind 1 is used too, for the company-level group rows that close the table.
    int tipo;
    int posicion;
    const char *titulo;
    const char *formula;
    // Same codes as DemoTimbradoCampo::tipo for columns and orders; the group rows carry 0 because
    // they have no formula.
    int tfield;
    int calc;
};

const DemoTimbradoItem kDemoTimbradoItems[] = {
    {0, 0, 0, "Numero", "NOMINA.CB_CODIGO", 2, 0},
    {0, 0, 1, "Nombre", "COLABORA.PRETTYNAME", 4, 0},
    {0, 0, 2, "RFC", "COLABORA.CB_RFC", 4, 0},
    {0, 0, 3, "CURP", "COLABORA.CB_CURP", 4, 0},
    {0, 0, 4, "Núm. Seguro Social", "COLABORA.CB_SEGSOC", 4, 0},
    {0, 0, 5, "", "", 4, -2},
    {0, 0, 6, "Registro Patronal", "RPATRON.TB_NUMREG", 4, 0},
    {0, 0, 7, "Dias Pagados", "NOMINA.NO_DIAS", 1, 0},
    {0, 0, 8, "Percepciones", "NOMINA.NO_PERCEPC", 1, 0},
    {0, 0, 9, "Deducciones", "NOMINA.NO_DEDUCCI", 1, 0},
    {0, 0, 10, "Neto", "NOMINA.NO_NETO", 1, 0},
    {0, 0, 11, "Fecha de Pago", "NOMINA.NO_FEC_PAG", 3, 0},
    {0, 2, 0, "Numero", "NOMINA.CB_CODIGO", 2, 0},
    {1, 0, 0, "Numero", "NOMINA.CB_CODIGO", 2, 0},
    {1, 0, 1, "Clase",
     "@(SELECT CONCEPTO.CO_TIPO FROM CONCEPTO WHERE CONCEPTO.CO_NUMERO = MOVIMIEN.CO_NUMERO)", 2, 1},
    {1, 0, 2, "Concepto", "MOVIMIEN.CO_NUMERO", 2, 0},
    {1, 0, 3, "Percepcion", "MOVIMIEN.MO_PERCEPC", 1, 0},
    {1, 0, 4, "Deduccion", "MOVIMIEN.MO_DEDUCCI", 1, 0},
    {1, 0, 5, "Exento", "MOVIMIEN.MO_X_ISPT", 1, 0},
    {1, 2, 0, "Numero", "NOMINA.CB_CODIGO", 2, 0},
    {1, 2, 1, "Concepto", "MOVIMIEN.CO_NUMERO", 2, 0},
    {2, 0, 0, "Numero", "NOMINA.CB_CODIGO", 2, 0},
    {2, 0, 1, "Horas Doble", "NOMINA.NO_DOBLES", 1, 0},
    {2, 0, 2, "Horas Triple", "NOMINA.NO_TRIPLES", 1, 0},
    {3, 0, 0, "Numero", "NOMINA.CB_CODIGO", 2, 0},
    {3, 0, 1, "Tipo", "INCAPACI.IN_TIPO", 4, 0},
    {3, 0, 2, "Dias", "INCAPACI.IN_DIAS", 2, 0},
    {3, 0, 3, "Fecha Inicio", "INCAPACI.IN_FEC_INI", 3, 0},
    {4, 0, 0, "Numero", "NOMINA.CB_CODIGO", 2, 0},
    {4, 0, 1, "RFC", "COLABORA.CB_RFC", 4, 0},
    {4, 0, 2, "Tiempo", "NOMINA.NO_DIAS", 1, 0},
    // Each one's company-level group, which every listing has.
    {0, 1, 0, "Grupo Nivel Empresa", "", 0, 0},
    {1, 1, 0, "Grupo Nivel Empresa", "", 0, 0},
    {2, 1, 0, "Grupo Nivel Empresa", "", 0, 0},
    {3, 1, 0, "Grupo Nivel Empresa", "", 0, 0},
    {4, 1, 0, "Grupo Nivel Empresa", "", 0, 0},
};

// The width a listing prints a column with: the texts as wide as a name, the rest as a number.
int anchoItem(const DemoTimbradoItem &i)
{
    // Orders, groups and the separator line print no value of their own, so they get no width.
    if (i.tipo != 0 || i.calc == -2) {
        return 0;
    }
    // For example "Nombre" (type 4) gets 30, while "Numero" (type 2) and "Fecha de Pago" (type 3)
    // get 12.
    return i.tfield == 4 ? 30 : 12;
}

} // namespace

// Has to run after DemoReportes::llena, which inserts nothing once REPORTE holds a row. The
// payroll entity must also be in R_ENTIDAD beforehand: the update of EN_NIVEL0 below changes an
// existing row and would otherwise match none.
void DemoTimbrado::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // Only the first report's name is looked up; the dictionary rows and the other four reports
    // are taken to be there with it.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM REPORTE WHERE RE_NOMBRE = ?"),
                  {QString::fromUtf8(kDemoTimbradoReportes[0].nombre)})
            .toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    const struct
    {
        int codigo;
        const char *tabla;
        const char *titulo;
    } entidades[] = {
        {kEntidadEmpleadosTimbrado, "V_EMP_TIMB", "Empleados por timbrar"},
        {kEntidadRegistrosPatronales, "RPATRON", "Registros patronales"},
        {kEntidadMovimientos, "MOVIMIEN", "Movimientos de nómina"},
        {kEntidadIncapacidades, "INCAPACI", "Incapacidades"},
    };
    for (const auto &e : entidades) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO R_ENTIDAD (EN_CODIGO, EN_TABLA, EN_TITULO, RC_CODIGO) VALUES (?, ?, ?, 2)"),
                {e.codigo, QString::fromLatin1(e.tabla), QString::fromUtf8(e.titulo)});
    }
    int orden = 0;
    int anterior = 0;
    for (const DemoTimbradoCampo &c : kDemoTimbradoCampos) {
        // The six employee fields get 1 to 6, then the first employer registration field differs
        // from anterior and gets 1 again.
        orden = c.entidad == anterior ? orden + 1 : 1;
        anterior = c.entidad;
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO R_ATRIBUTO (EN_CODIGO, AT_CAMPO, AT_TITULO, AT_TCORTO, AT_TIPO, AT_ANCHO, "
                    "AT_MASCARA, AT_TRANGO, AT_VALORAC, AT_FILTRO, AT_TOTAL, AT_CONFIDE, AT_ORDEN) "
                    "VALUES (?, ?, ?, ?, ?, ?, '', 0, 0, 0, 0, 'N', ?)"),
                {c.entidad, QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo),
                 QString::fromUtf8(c.titulo).left(30), c.tipo, c.ancho, orden});
    }
    // Relations that start at the payroll entity: the entity reached, the joining fields separated
    // by commas, and the RL_INNER flag. The employer registration is the one stored with "N".
    const struct
    {
        int otra;
        const char *campos;
        const char *inner;
    } relaciones[] = {
        {kEntidadEmpleadosTimbrado, "CB_CODIGO", "S"},
        {kEntidadRegistrosPatronales, "CB_PATRON", "N"},
        {kEntidadMovimientos, "PE_YEAR,PE_TIPO,PE_NUMERO,CB_CODIGO", "S"},
        {kEntidadIncapacidades, "CB_CODIGO", "S"},
    };
    for (const auto &r : relaciones) {
        sqlExec(
            base,
            QStringLiteral(
                "INSERT INTO R_RELACION (EN_CODIGO, RL_ENTIDAD, RL_CAMPOS, RL_INNER) VALUES (?, ?, ?, ?)"),
            {int(entidad::kNominas), r.otra, QString::fromLatin1(r.campos), QString::fromLatin1(r.inner)});
    }
    // The payrolls carry employees: their reports follow the user's confidentiality levels.
    sqlExec(base, QStringLiteral("UPDATE R_ENTIDAD SET EN_NIVEL0 = 'S' WHERE EN_CODIGO = ?"),
            {int(entidad::kNominas)});

    // Codes continue from the highest one in use, so existing reports keep theirs. COALESCE covers
    // an empty table, where MAX gives null: the first code is then 1. With 22 as the highest, the
    // five reports take 23 to 27.
    int codigoReporte =
        sqlScalar(base, QStringLiteral("SELECT COALESCE(MAX(RE_CODIGO), 0) FROM REPORTE")).toInt();
    // Keeps the code given to each report in table order, which turns an item's index into its
    // RE_CODIGO.
    std::vector<int> codigos;
    for (const DemoTimbradoReporte &r : kDemoTimbradoReportes) {
        codigos.push_back(++codigoReporte);
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TITULO, RE_TIPO, RE_ENTIDAD, RE_FECHA, "
                    "US_CODIGO, RE_REPORTE, RE_CONFIDE, RE_CLASIFI, RE_FILTRO) "
                    "VALUES (?, ?, ?, 0, ?, '2026-01-02 09:00:00', 1, 'DEFAULT', 'N', 2, ?)"),
                {codigoReporte, QString::fromUtf8(r.nombre), QString::fromUtf8(r.nombre),
                 int(entidad::kNominas), QString::fromUtf8(r.filtro)});
    }
    // Needs the loop above to have finished, as codigos is filled there. With codes 23 to 27, an
    // item with index 2 goes to report 25; an index past the last report makes at() throw instead
    // of writing the item under a wrong code.
    for (const DemoTimbradoItem &i : kDemoTimbradoItems) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, CR_TITULO, "
                    "CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_CALC, CR_ANCHO) "
                    "VALUES (?, ?, ?, -1, ?, ?, ?, ?, ?, ?, ?)"),
                {codigos.at(std::size_t(i.reporte)), i.tipo, i.posicion, int(entidad::kNominas),
                 QString::fromUtf8(i.titulo), QString::fromUtf8(i.formula), int(entidad::kNominas), i.tfield,
                 i.calc, anchoItem(i)});
    }
    transaction.commit();
}

} // namespace cardo
