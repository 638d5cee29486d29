/*
 * Fills the demo company's report dictionary: entities, their modules, fields and relations, the
 * defaults of a new employees' report, a list of values and a group's access rights. Most rows
 * come from constant tables in this code, while the fields of the annual declaration are worked
 * out from the declaration's own groups and captions. One entity row stands for the whole fill:
 * when it is there, nothing is done. The dictionary goes in as a single transaction, and the
 * report templates follow after its commit.
 */
#include "appserver/reporteadordd/demo_reporteadordd.h"

#include "appserver/reporteadordd/demo_plantillas.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "server_api/danualnomina/declaracion_formulas.h"

#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

struct DemoDdEntidad
{
    int codigo;
    const char *tabla;
    const char *titulo;
    // Goes to RC_CODIGO. The fill itself inserts only classification 4, "Empleados".
    int clasifi;
    // The field that describes a row of the entity, with its table in front; without one, the
    // column is stored as NULL.
    const char *atdesc; // nullptr: none
};

// EN_CODIGO, AT_CAMPO, AT_TITULO, AT_TCORTO, AT_TIPO (0 yes/no, 1 decimals, 2 integer, 3 date,
// 4 text), AT_ANCHO, AT_MASCARA, AT_TRANGO, AT_ENTIDAD, AT_LISTA, AT_VALORAC, AT_FILTRO, AT_TOTAL,
// AT_CONFIDE.
struct DemoDdCampo
{
    int entidad;
    const char *campo;
    const char *titulo;
    const char *corto;
    int tipo;
    int ancho;
    const char *mascara;
    int trango;
    // The entity where the field's value is looked up; 0 means none and is stored as NULL.
    int lookup;
    // The list that gives the value its text, as 63 does for the sex; 0 means none and is stored
    // as NULL.
    int lista;
    int valorac;
    int filtro;
    int total;
    // "S" or "N". In these tables "S" marks the employees' salary amounts, bank account and
    // housing credit, and the kardex salary.
    const char *confide;
};

// The entity numbers are the ones the client names these tables by.
constexpr int kDdEmpleados = 10;
constexpr int kDdConceptos = 11;
constexpr int kDdKardex = 33;
constexpr int kDdNivel1 = 41;
constexpr int kDdNominas = 50;
constexpr int kDdPeriodos = 54;
constexpr int kDdPuestos = 59;

// Each entity has its fields in kDemoDdCampos, except the annual declaration, whose fields
// demoDdCamposDeclaracion adds.
const DemoDdEntidad kDemoDdEntidades[] = {
    {kDdEmpleados, "COLABORA", "Empleados", 4, nullptr},
    {kDdConceptos, "CONCEPTO", "Conceptos de nómina", 2, "CONCEPTO.CO_DESCRIP"},
    {kDdPeriodos, "PERIODO", "Periodos de nómina", 2, "PERIODO.PE_DESCRIP"},
    {kDdNominas, "NOMINA", "Nómina por empleado", 2, nullptr},
    {kDdKardex, "KARDEX", "Kardex de empleados", 4, nullptr},
    {kDdPuestos, "PUESTO", "Puestos", 1, "PUESTO.PU_DESCRIP"},
    {kDdNivel1, "NIVEL1", "Departamentos", 1, "NIVEL1.TB_ELEMENT"},
    {declaracion::kEntidad, "DECLARA", "Declaración anual de sueldos y salarios", 2, nullptr},
};

// The result fields of the annual declaration: a taxed/exempt row names its taxed field by the
// row's caption and its exempt one by the caption and "(Exento)".
void demoDdCamposDeclaracion(const QSqlDatabase &base)
{
    // Counts the rows through all the groups without starting again, because the captions are one
    // flat list. It has to advance once per row, even for a row that gives two fields.
    int renglon = 0;
    int orden = 0;
    for (const declaracion::Grupo &g : declaracion::kGrupos) {
        for (int r = 0; r < g.renglones; ++r, ++renglon) {
            const QString caption = QString::fromUtf8(declaracion::kCaptions.at(std::size_t(renglon)));
            // The first result of the row. A group in pairs uses two numbers per row, so its rows
            // lie two apart: if primera were 10001, row 2 would start at 10005 with the taxed
            // result and have the exempt one at 10006.
            const int primera = g.primera + (g.pares ? 2 * r : r);
            for (int k = 0; k < (g.pares ? 2 : 1); ++k) {
                // The groups number their results from above 10000, while campoDeclaracion is
                // given the number without that base: 10006 goes in as 6.
                const int resultado = primera + k - 10000;
                const QString titulo = k == 0 ? caption : caption + QStringLiteral(" (Exento)");
                // All these fields are amounts, so type 1, width 15, the mask and total 2 are
                // fixed in the statement. AT_ENTIDAD and AT_LISTA are left out and take the
                // table's default. The order grows per field and not per row, so an exempt field
                // comes right after its taxed one.
                sqlExec(base,
                        QStringLiteral("INSERT INTO R_ATRIBUTO (EN_CODIGO, AT_CAMPO, AT_TITULO, AT_TCORTO, "
                                       "AT_TIPO, AT_ANCHO, AT_MASCARA, AT_TRANGO, AT_VALORAC, AT_FILTRO, "
                                       "AT_TOTAL, AT_CONFIDE, AT_ORDEN) VALUES (?, ?, ?, ?, 1, 15, "
                                       "'#,0.00;-#,0.00', 0, 0, 0, 2, 'N', ?)"),
                        {declaracion::kEntidad, declaracion::campoDeclaracion(resultado), titulo,
                         titulo.left(30), ++orden});
            }
        }
    }
}

// The rows of one entity have to stay together and in the order wanted, because the fill numbers
// them as it meets them and starts again at 1 when the entity changes. An employee field placed
// after the concepts would get 1 a second time.
const DemoDdCampo kDemoDdCampos[] = {
    {kDdEmpleados, "CB_CODIGO", "Número de empleado", "Número", 2, 6, "#0;-#0", 1, kDdEmpleados, 0, 1, 2, 1,
     "N"},
    {kDdEmpleados, "CB_APE_PAT", "Apellido paterno", "Paterno", 4, 30, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "CB_APE_MAT", "Apellido materno", "Materno", 4, 30, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "CB_NOMBRES", "Nombre(s)", "Nombres", 4, 30, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "PRETTYNAME", "Nombre completo", "Nombre", 4, 92, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "CB_ACTIVO", "¿Está activo?", "Activo", 0, 1, "", 4, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "CB_FEC_ING", "Fecha de ingreso", "Ingreso", 3, 10, "dd/mmm/yyyy", 3, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "CB_FEC_NAC", "Fecha de nacimiento", "Nacimiento", 3, 10, "dd/mmm/yyyy", 3, 0, 0, 0, 0, 0,
     "N"},
    {kDdEmpleados, "CB_SEXO", "Sexo", "Sexo", 4, 1, "", 2, 0, 63, 0, 3, 0, "N"},
    {kDdEmpleados, "CB_RFC", "R.F.C.", "R.F.C.", 4, 13, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "CB_CURP", "C.U.R.P.", "C.U.R.P.", 4, 18, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "CB_SEGSOC", "Número de seguro social", "N.S.S.", 4, 11, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdEmpleados, "CB_PUESTO", "Puesto", "Puesto", 4, 6, "", 1, kDdPuestos, 0, 0, 3, 0, "N"},
    {kDdEmpleados, "CB_NIVEL1", "Departamento", "Depto.", 4, 6, "", 1, kDdNivel1, 0, 0, 3, 0, "N"},
    {kDdEmpleados, "CB_NIVEL0", "Nivel de confidencialidad", "Confidencialidad", 4, 6, "", 0, 0, 0, 0, 0, 0,
     "N"},
    {kDdEmpleados, "CB_SALARIO", "Salario diario", "Salario", 1, 12, "#,0.00;-#,0.00", 0, 0, 0, 0, 0, 2, "S"},
    {kDdEmpleados, "CB_SAL_INT", "Salario diario integrado", "Integrado", 1, 12, "#,0.00;-#,0.00", 0, 0, 0, 0,
     0, 2, "S"},
    {kDdEmpleados, "CB_PER_VAR", "Promedio de percepciones variables", "Variables", 1, 12, "#,0.00;-#,0.00",
     0, 0, 0, 0, 0, 2, "S"},
    {kDdEmpleados, "CB_NETO", "Neto pactado", "Neto", 1, 12, "#,0.00;-#,0.00", 0, 0, 0, 0, 0, 2, "S"},
    {kDdEmpleados, "CB_BAN_ELE", "Cuenta de banca electrónica", "Banca", 4, 30, "", 0, 0, 0, 0, 0, 0, "S"},
    {kDdEmpleados, "CB_INFCRED", "Número de crédito Infonavit", "Crédito", 4, 10, "", 0, 0, 0, 0, 0, 0, "S"},
    {kDdConceptos, "CO_NUMERO", "Número de concepto", "Concepto", 2, 4, "#0;-#0", 1, kDdConceptos, 0, 0, 2, 0,
     "N"},
    {kDdConceptos, "CO_DESCRIP", "Descripción del concepto", "Descripción", 4, 30, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdConceptos, "CO_TIPO", "Tipo de concepto", "Tipo", 2, 2, "#0;-#0", 0, 0, 0, 0, 0, 0, "N"},
    {kDdConceptos, "CO_ACTIVO", "¿Está activo?", "Activo", 0, 1, "", 4, 0, 0, 0, 0, 0, "N"},
    {kDdPeriodos, "PE_YEAR", "Año", "Año", 2, 4, "#0;-#0", 1, kDdPeriodos, 0, 4, 1, 0, "N"},
    {kDdPeriodos, "PE_TIPO", "Tipo de periodo", "Tipo", 2, 2, "#0;-#0", 0, 0, 0, 3, 1, 0, "N"},
    {kDdPeriodos, "PE_NUMERO", "Número de periodo", "Número", 2, 3, "#0;-#0", 0, 0, 0, 2, 1, 0, "N"},
    {kDdPeriodos, "PE_DESCRIP", "Descripción", "Descripción", 4, 30, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdPeriodos, "PE_FEC_INI", "Fecha inicial", "Inicio", 3, 10, "dd/mm/yyyy", 3, 0, 0, 0, 0, 0, "N"},
    {kDdPeriodos, "PE_FEC_FIN", "Fecha final", "Fin", 3, 10, "dd/mm/yyyy", 3, 0, 0, 0, 0, 0, "N"},
    {kDdPeriodos, "PE_FEC_PAG", "Fecha de pago", "Pago", 3, 10, "dd/mm/yyyy", 3, 0, 0, 0, 0, 0, "N"},
    {kDdNominas, "PE_YEAR", "Año", "Año", 2, 4, "#0;-#0", 0, 0, 0, 4, 1, 0, "N"},
    {kDdNominas, "PE_TIPO", "Tipo de periodo", "Tipo", 2, 2, "#0;-#0", 0, 0, 0, 3, 1, 0, "N"},
    {kDdNominas, "PE_NUMERO", "Número de periodo", "Número", 2, 3, "#0;-#0", 0, 0, 0, 2, 1, 0, "N"},
    {kDdNominas, "CB_CODIGO", "Número de empleado", "Empleado", 2, 6, "#0;-#0", 1, kDdEmpleados, 0, 1, 2, 1,
     "N"},
    {kDdNominas, "CB_NIVEL1", "Departamento", "Depto.", 4, 6, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdNominas, "NO_DIAS", "Días pagados", "Días", 1, 6, "#,0.00;-#,0.00", 0, 0, 0, 0, 0, 2, "N"},
    {kDdNominas, "NO_DOBLES", "Horas dobles", "Dobles", 1, 6, "#,0.00;-#,0.00", 0, 0, 0, 0, 0, 2, "N"},
    {kDdNominas, "NO_TRIPLES", "Horas triples", "Triples", 1, 6, "#,0.00;-#,0.00", 0, 0, 0, 0, 0, 2, "N"},
    {kDdNominas, "NO_PERCEPC", "Total de percepciones", "Percepciones", 1, 12, "#,0.00;-#,0.00", 0, 0, 0, 0,
     0, 2, "N"},
    {kDdNominas, "NO_DEDUCCI", "Total de deducciones", "Deducciones", 1, 12, "#,0.00;-#,0.00", 0, 0, 0, 0, 0,
     2, "N"},
    {kDdNominas, "NO_NETO", "Neto a pagar", "Neto", 1, 12, "#,0.00;-#,0.00", 0, 0, 0, 0, 0, 2, "N"},
    {kDdNominas, "NO_FEC_PAG", "Fecha de pago", "Pago", 3, 10, "dd/mm/yyyy", 3, 0, 0, 0, 0, 0, "N"},
    {kDdNominas, "NO_STATUS", "Status de la nómina", "Status", 2, 2, "#0;-#0", 0, 0, 0, 0, 0, 0, "N"},
    {kDdNominas, "NO_TIMBRO", "Status de timbrado", "Timbrado", 2, 2, "#0;-#0", 0, 0, 0, 0, 0, 0, "N"},
    {kDdNominas, "CB_PATRON", "Registro patronal", "Registro", 4, 6, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdKardex, "CB_CODIGO", "Número de empleado", "Empleado", 2, 6, "#0;-#0", 1, kDdEmpleados, 0, 1, 2, 1,
     "N"},
    {kDdKardex, "CB_FECHA", "Fecha del movimiento", "Fecha", 3, 10, "dd/mm/yyyy", 3, 0, 0, 0, 0, 0, "N"},
    {kDdKardex, "CB_TIPO", "Tipo de movimiento", "Tipo", 4, 6, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdKardex, "CB_SALARIO", "Salario del movimiento", "Salario", 1, 12, "#,0.00;-#,0.00", 0, 0, 0, 0, 0, 0,
     "S"},
    {kDdKardex, "CB_PUESTO", "Puesto", "Puesto", 4, 6, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdPuestos, "PU_CODIGO", "Código del puesto", "Código", 4, 6, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdPuestos, "PU_DESCRIP", "Descripción del puesto", "Puesto", 4, 30, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdNivel1, "TB_CODIGO", "Código del departamento", "Código", 4, 6, "", 0, 0, 0, 0, 0, 0, "N"},
    {kDdNivel1, "TB_ELEMENT", "Departamento", "Departamento", 4, 30, "", 0, 0, 0, 0, 0, 0, "N"},
};

} // namespace

void DemoReporteadorDD::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // The employees' entity stands for the whole dictionary. This is enough because its row is
    // committed together with all the others. The early return also leaves the templates alone, so
    // they are written only on the run that fills the dictionary.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM R_ENTIDAD WHERE EN_CODIGO = ?"), {kDdEmpleados})
            .toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    sqlExec(base, QStringLiteral("INSERT INTO R_CLASIFI (RC_CODIGO, RC_NOMBRE, RC_ORDEN) VALUES (4, ?, 0)"),
            {QString::fromUtf8("Empleados")});
    // The entities go in ahead of the modules, fields, relations, defaults and rights, whose rows
    // carry their codes.
    for (const DemoDdEntidad &e : kDemoDdEntidades) {
        sqlExec(base,
                QStringLiteral("INSERT INTO R_ENTIDAD (EN_CODIGO, EN_TABLA, EN_TITULO, RC_CODIGO, EN_ATDESC) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {e.codigo, QString::fromLatin1(e.tabla), QString::fromUtf8(e.titulo), e.clasifi,
                 e.atdesc == nullptr ? QVariant() : QVariant(QString::fromLatin1(e.atdesc))});
    }
    // Pairs of module and entity. The employees belong to both modules, the kardex, positions and
    // departments to module 1, and the concepts, periods and payrolls to module 2. The annual
    // declaration is put in neither.
    for (const auto &[modulo, entidad] :
         {std::pair{1, kDdEmpleados}, std::pair{1, kDdKardex}, std::pair{1, kDdPuestos},
          std::pair{1, kDdNivel1}, std::pair{2, kDdEmpleados}, std::pair{2, kDdConceptos},
          std::pair{2, kDdPeriodos}, std::pair{2, kDdNominas}}) {
        sqlExec(base, QStringLiteral("INSERT INTO R_MOD_ENT (MO_CODIGO, EN_CODIGO) VALUES (?, ?)"),
                {modulo, entidad});
    }
    int orden = 0;
    int entidadAnterior = 0;
    for (const DemoDdCampo &c : kDemoDdCampos) {
        // The number restarts with each new entity: the employees' CB_CODIGO gets 1 and CB_APE_PAT
        // 2, and then CO_NUMERO, the first of the concepts, gets 1 again. The 0 that
        // entidadAnterior starts with is no entity of the table, so the first row starts at 1 as
        // well.
        orden = c.entidad == entidadAnterior ? orden + 1 : 1;
        entidadAnterior = c.entidad;
        // A lookup or list of 0 is turned into a null value here, so the columns hold either a
        // real code or NULL. The other numbers are stored as they are, zeros included.
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO R_ATRIBUTO (EN_CODIGO, AT_CAMPO, AT_TITULO, AT_TCORTO, AT_TIPO, AT_ANCHO, "
                    "AT_MASCARA, AT_TRANGO, AT_ENTIDAD, AT_LISTA, AT_VALORAC, AT_FILTRO, AT_TOTAL, "
                    "AT_CONFIDE, AT_ORDEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {c.entidad, QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo),
                 QString::fromUtf8(c.corto), c.tipo, c.ancho, QString::fromLatin1(c.mascara), c.trango,
                 c.lookup == 0 ? QVariant() : QVariant(c.lookup),
                 c.lista == 0 ? QVariant() : QVariant(c.lista), c.valorac, c.filtro, c.total,
                 QString::fromLatin1(c.confide), orden});
    }
    // Runs on the same connection with the transaction still open, so the declaration's fields are
    // committed or left out along with the rest.
    demoDdCamposDeclaracion(base);
    const struct
    {
        int entidad;
        int otra;
        // The joining fields as the first entity names them: CB_PUESTO is the employee's field,
        // while the positions' own key is PU_CODIGO. A key of several fields is one text with
        // commas and no spaces, as for the payroll's period.
        const char *campos;
        // "S" where a payroll or kardex row points to its employee, or a payroll to its period;
        // "N" for the position and the department.
        const char *inner;
    } relaciones[] = {
        {kDdEmpleados, kDdPuestos, "CB_PUESTO", "N"},
        {kDdEmpleados, kDdNivel1, "CB_NIVEL1", "N"},
        {kDdNominas, kDdEmpleados, "CB_CODIGO", "S"},
        {kDdNominas, kDdPeriodos, "PE_YEAR,PE_TIPO,PE_NUMERO", "S"},
        {kDdKardex, kDdEmpleados, "CB_CODIGO", "S"},
        {kDdKardex, kDdPuestos, "CB_PUESTO", "N"},
    };
    for (const auto &r : relaciones) {
        sqlExec(
            base,
            QStringLiteral(
                "INSERT INTO R_RELACION (EN_CODIGO, RL_ENTIDAD, RL_CAMPOS, RL_INNER) VALUES (?, ?, ?, ?)"),
            {r.entidad, r.otra, QString::fromLatin1(r.campos), QString::fromLatin1(r.inner)});
    }
    // A new employees' report: ordered by number, the name, position and start date as columns
    // (the position's description from the positions' table), the active employees only.
    const struct
    {
        // 1 is the order, 2 a column and 3 a filter, as the rows below use them.
        int tipo;
        // The entity that owns the field, which can differ from the report's: the position's
        // description belongs to the positions, though the default is stored for the employees.
        int entidad;
        const char *campo;
    } defaults[] = {
        {1, kDdEmpleados, "CB_CODIGO"},  {2, kDdEmpleados, "CB_CODIGO"},  {2, kDdEmpleados, "CB_APE_PAT"},
        {2, kDdEmpleados, "CB_APE_MAT"}, {2, kDdEmpleados, "CB_NOMBRES"}, {2, kDdPuestos, "PU_DESCRIP"},
        {2, kDdEmpleados, "CB_FEC_ING"}, {3, kDdEmpleados, "CB_ACTIVO"},
    };
    // One counter per type, indexed by the type itself. Index 0 is not used, and a type above 3
    // would need a longer array.
    int posicion[4] = {};
    for (const auto &d : defaults) {
        // The position is counted within the type, before it is stored, so it starts at 1.
        // CB_CODIGO is 1 as the order and 1 again as the first column, PU_DESCRIP is column 5 and
        // CB_ACTIVO is filter 1. The sequence of the rows above is thus the sequence in the
        // report.
        sqlExec(base,
                QStringLiteral("INSERT INTO R_DEFAULT (EN_CODIGO, TIPO, RD_ORDEN, RD_ENTIDAD, AT_CAMPO) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {kDdEmpleados, d.tipo, ++posicion[d.tipo], d.entidad, QString::fromLatin1(d.campo)});
    }
    // The code 63 is the one that the field CB_SEXO names as its list in kDemoDdCampos; the two
    // have to change together.
    sqlExec(base, QStringLiteral("INSERT INTO R_LISTA (LV_CODIGO, LV_NOMBRE) VALUES (63, 'Sexo')"));
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO R_LISTA_VAL (LV_CODIGO, VL_CODIGO, VL_DESCRIP) VALUES (63, 0, 'Masculino')"));
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO R_LISTA_VAL (LV_CODIGO, VL_CODIGO, VL_DESCRIP) VALUES (63, 1, 'Femenino')"));
    // The users' group may consult the employees, concepts, periods, positions and departments.
    for (const int entidad : {kDdEmpleados, kDdConceptos, kDdPeriodos, kDdPuestos, kDdNivel1}) {
        // Group 2 gets right 1 on each of the five. The payrolls, the kardex and the annual
        // declaration get no row here.
        sqlExec(base,
                QStringLiteral("INSERT INTO R_ACC_ENT (GR_CODIGO, EN_CODIGO, RE_DERECHO) VALUES (2, ?, 1)"),
                {entidad});
    }
    transaction.commit();
    // Runs after the commit, so the templates are not part of the dictionary's transaction; it
    // gets the company's database by itself from the same code.
    DemoPlantillas::llena(storage, codigo);
}

} // namespace cardo
