#include "appserver/reporteadordd/demo_reportes.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDateTime>
#include <QVariant>

#include <iterator>
#include <vector>

namespace cardo {

namespace {

struct DemoReporte
{
    int codigo;
    const char *nombre;
    const char *titulo;
    int tipo;
    int entidad;
    const char *plantilla;
    const char *confidencial;
    int usuario;
    int mes; // of the last change, in the demo year
    int dia;
};

// Kinds: 0 listing, 1 form, 2 label, 3 journal, 5 quick print. Entities: 10 employees, 50 payrolls,
// 89 payroll-period balance.
const DemoReporte kDemoReportes[] = {
    {1, "Constancia de empleo", "Constancia de empleo", 1, 10, "CONSTANCIA.QR2", "N", 1, 1, 14},
    {2, "Carta de ingresos", "Carta de ingresos para trámite de crédito", 1, 10, "INGRESOS.QR2", "S", 1, 2,
     3},
    {3, "Constancia de antigüedad", "Constancia de antigüedad en la empresa", 1, 10, "ANTIGUEDAD.QR2", "N", 2,
     3, 21},
    {4, "Gafete de identificación", "Gafete de identificación", 2, 10, "ETIQUETA.QR2", "N", 1, 1, 9},
    {5, "Empleados activos", "Listado de empleados activos", 0, 10, "DEFAULT", "N", 1, 1, 20},
    {6, "Plantilla por departamento", "Plantilla de personal por departamento", 0, 10, "DEFAULT", "N", 2, 2,
     11},
    {7, "Sueldos por departamento", "Sueldos diarios por departamento", 0, 10, "DEFAULT", "S", 1, 2, 28},
    {8, "Listado de nómina", "Listado de nómina del periodo", 0, 89, "DEFAULT", "N", 1, 1, 16},
    {9, "Resumen de percepciones", "Resumen de percepciones y deducciones", 0, 89, "DEFAULT", "N", 2, 3, 2},
    {10, "Nómina con salarios", "Nómina del periodo con salarios integrados", 0, 89, "DEFAULT", "S", 1, 3, 5},
    {11, "Recibo de nómina (carta)", "Recibo de nómina en hoja carta", 5, 89, "LPT1", "N", 1, 1, 7},
    {12, "Recibo de nómina (media)", "Recibo de nómina en media hoja", 5, 89, "LPT1", "N", 2, 2, 19},
    {13, "Póliza de nómina", "Póliza contable de la nómina", 3, 50, "DEFAULT", "N", 1, 3, 9},
};

// The items of the reports: the active employees' listing (columns, an order and a yes/no
// filter), the employment certificate (a filter on the active employee), the payroll journal (its
// account lines by concept, debit 0 or credit 1, and a free filter on the net pay), and the
// payroll listings on the payroll-period balance (columns with their totals, 1 count and 2 sum,
// the order by number and the company-level group, which totals them).
struct DemoCampoRep
{
    int reporte;
    int tipo;
    int posicion;
    int tabla;
    const char *titulo;
    const char *formula;
    int tfield;
    const char *requier;
    int calc;
    int ancho;
    int oper;
    const char *descrip;
};

const DemoCampoRep kDemoCamposRep[] = {
    {5, 0, 0, 10, "Número", "COLABORA.CB_CODIGO", 2, "", 0, 6, 1, ""},
    {5, 0, 1, 10, "Apellido paterno", "COLABORA.CB_APE_PAT", 4, "", 0, 30, 0, ""},
    {5, 0, 2, 10, "Nombre(s)", "COLABORA.CB_NOMBRES", 4, "", 0, 30, 0, ""},
    {5, 0, 3, 10, "Ingreso", "COLABORA.CB_FEC_ING", 3, "", 0, 10, 0, ""},
    {5, 2, 0, 10, "Número", "COLABORA.CB_CODIGO", 2, "", 0, 0, 0, ""},
    {5, 5, 0, 10, "¿Está activo?", "COLABORA.CB_ACTIVO", 0, "0", 4, 0, 0, "0"},
    {5, 1, 0, 10, "Grupo Nivel Empresa", "", 0, "", 0, 0, 1, ""},
    {1, 5, 0, 10, "Número de empleado", "COLABORA.CB_CODIGO", 2, "", 1, 1, 0, "1"},
    {13, 2, 0, 50, "Número de empleado", "NOMINA.CB_CODIGO", 2, "", 0, 0, 0, ""},
    {13, 5, 0, 50, "Neto a pagar", "NOMINA.NO_NETO", 1, "> 0", 0, 0, 0, "0"},
    {8, 0, 0, 89, "Número", "TMPBALAN.CB_CODIGO", 2, "", 0, 6, 1, ""},
    {8, 0, 1, 10, "Nombre", "COLABORA.PRETTYNAME", 4, "", 0, 40, 0, ""},
    {8, 0, 2, 89, "Días", "TMPBALAN.NO_DIAS", 1, "", 0, 6, 2, ""},
    {8, 0, 3, 89, "Percepciones", "TMPBALAN.NO_PERCEPC", 1, "", 0, 12, 2, ""},
    {8, 0, 4, 89, "Deducciones", "TMPBALAN.NO_DEDUCCI", 1, "", 0, 12, 2, ""},
    {8, 0, 5, 89, "Neto", "TMPBALAN.NO_NETO", 1, "", 0, 12, 2, ""},
    {8, 2, 0, 89, "Número", "TMPBALAN.CB_CODIGO", 2, "", 0, 0, 0, ""},
    {8, 1, 0, 89, "Grupo Nivel Empresa", "", 0, "", 0, 0, 1, ""},
    {9, 0, 0, 89, "Número", "TMPBALAN.CB_CODIGO", 2, "", 0, 6, 1, ""},
    {9, 0, 1, 10, "Nombre", "COLABORA.PRETTYNAME", 4, "", 0, 40, 0, ""},
    {9, 0, 2, 89, "Percepciones", "TMPBALAN.NO_PERCEPC", 1, "", 0, 12, 2, ""},
    {9, 0, 3, 89, "Exento", "TMPBALAN.NO_X_ISPT", 1, "", 0, 12, 2, ""},
    {9, 0, 4, 89, "Deducciones", "TMPBALAN.NO_DEDUCCI", 1, "", 0, 12, 2, ""},
    {9, 0, 5, 89, "Neto", "TMPBALAN.NO_NETO", 1, "", 0, 12, 2, ""},
    {9, 2, 0, 89, "Número", "TMPBALAN.CB_CODIGO", 2, "", 0, 0, 0, ""},
    {9, 1, 0, 89, "Grupo Nivel Empresa", "", 0, "", 0, 0, 1, ""},
    {10, 0, 0, 89, "Número", "TMPBALAN.CB_CODIGO", 2, "", 0, 6, 1, ""},
    {10, 0, 1, 10, "Nombre", "COLABORA.PRETTYNAME", 4, "", 0, 40, 0, ""},
    {10, 0, 2, 89, "Salario diario", "TMPBALAN.CB_SALARIO", 1, "", 0, 12, 0, ""},
    {10, 0, 3, 89, "Salario integrado", "TMPBALAN.CB_SAL_INT", 1, "", 0, 12, 0, ""},
    {10, 0, 4, 89, "Días", "TMPBALAN.NO_DIAS", 1, "", 0, 6, 2, ""},
    {10, 0, 5, 89, "Percepciones", "TMPBALAN.NO_PERCEPC", 1, "", 0, 12, 2, ""},
    {10, 0, 6, 89, "Neto", "TMPBALAN.NO_NETO", 1, "", 0, 12, 2, ""},
    {10, 2, 0, 89, "Número", "TMPBALAN.CB_CODIGO", 2, "", 0, 0, 0, ""},
    {10, 1, 0, 89, "Grupo Nivel Empresa", "", 0, "", 0, 0, 1, ""},
};

// The items of the certificates, badges and labels (a filter on the active employee, or on the
// active ones with their order), of the staff and salary listings by department (the company's
// group and the department's, which heads each department with its name and totals it) and of the
// earnings certificate of the active period (filters on the active employee, year, period type
// and number, all active values). Group rows: CR_TFIELD 1 a header, CR_OPER 1 totals.
const DemoCampoRep kDemoCamposCompletos[] = {
    {2, 5, 0, 10, "Número de empleado", "COLABORA.CB_CODIGO", 2, "", 1, 1, 0, "1"},
    {3, 5, 0, 10, "Número de empleado", "COLABORA.CB_CODIGO", 2, "", 1, 1, 0, "1"},
    {4, 2, 0, 10, "Número", "COLABORA.CB_CODIGO", 2, "", 0, 0, 0, ""},
    {4, 5, 0, 10, "¿Está activo?", "COLABORA.CB_ACTIVO", 0, "0", 4, 0, 0, "0"},
    {6, 0, 0, 10, "Número", "COLABORA.CB_CODIGO", 2, "", 0, 6, 1, ""},
    {6, 0, 1, 10, "Nombre", "COLABORA.PRETTYNAME", 4, "", 0, 40, 0, ""},
    {6, 0, 2, 59, "Puesto", "PUESTO.PU_DESCRIP", 4, "", 0, 30, 0, ""},
    {6, 0, 3, 10, "Ingreso", "COLABORA.CB_FEC_ING", 3, "", 0, 10, 0, ""},
    {6, 1, 0, 10, "Grupo Nivel Empresa", "", 0, "", 0, 0, 1, ""},
    {6, 1, 1, 10, "Departamento", "COLABORA.CB_NIVEL1", 1, "", 0, 0, 1, ""},
    {6, 3, 1, 41, "Departamento", "NIVEL1.TB_ELEMENT", 4, "", 0, 30, 0, ""},
    {6, 2, 0, 10, "Departamento", "COLABORA.CB_NIVEL1", 4, "", 0, 0, 0, ""},
    {6, 2, 1, 10, "Número", "COLABORA.CB_CODIGO", 2, "", 0, 0, 0, ""},
    {6, 5, 0, 10, "¿Está activo?", "COLABORA.CB_ACTIVO", 0, "0", 4, 0, 0, "0"},
    {7, 0, 0, 10, "Número", "COLABORA.CB_CODIGO", 2, "", 0, 6, 1, ""},
    {7, 0, 1, 10, "Nombre", "COLABORA.PRETTYNAME", 4, "", 0, 40, 0, ""},
    {7, 0, 2, 59, "Puesto", "PUESTO.PU_DESCRIP", 4, "", 0, 30, 0, ""},
    {7, 0, 3, 10, "Salario diario", "COLABORA.CB_SALARIO", 1, "", 0, 12, 2, ""},
    {7, 1, 0, 10, "Grupo Nivel Empresa", "", 0, "", 0, 0, 1, ""},
    {7, 1, 1, 10, "Departamento", "COLABORA.CB_NIVEL1", 1, "", 0, 0, 1, ""},
    {7, 3, 1, 41, "Departamento", "NIVEL1.TB_ELEMENT", 4, "", 0, 30, 0, ""},
    {7, 2, 0, 10, "Departamento", "COLABORA.CB_NIVEL1", 4, "", 0, 0, 0, ""},
    {7, 2, 1, 10, "Número", "COLABORA.CB_CODIGO", 2, "", 0, 0, 0, ""},
    {7, 5, 0, 10, "¿Está activo?", "COLABORA.CB_ACTIVO", 0, "0", 4, 0, 0, "0"},
    {14, 5, 0, 50, "Número de empleado", "NOMINA.CB_CODIGO", 2, "", 1, 1, 0, "1"},
    {14, 5, 1, 50, "Año", "NOMINA.PE_YEAR", 2, "", 1, 1, 0, "4"},
    {14, 5, 2, 50, "Tipo de periodo", "NOMINA.PE_TIPO", 2, "", 1, 1, 0, "3"},
    {14, 5, 3, 50, "Número de periodo", "NOMINA.PE_NUMERO", 2, "", 1, 1, 0, "2"},
    {15, 2, 0, 10, "Apellido paterno", "COLABORA.CB_APE_PAT", 4, "", 0, 0, 0, ""},
    {15, 5, 0, 10, "¿Está activo?", "COLABORA.CB_ACTIVO", 0, "0", 4, 0, 0, "0"},
    {13, 5, 1, 50, "Año", "NOMINA.PE_YEAR", 2, "", 1, 1, 0, "4"},
    {13, 5, 2, 50, "Tipo de periodo", "NOMINA.PE_TIPO", 2, "", 1, 1, 0, "3"},
    {13, 5, 3, 50, "Número de periodo", "NOMINA.PE_NUMERO", 2, "", 1, 1, 0, "2"},
    {16, 5, 0, 50, "Año", "NOMINA.PE_YEAR", 2, "", 1, 1, 0, "4"},
    {16, 5, 1, 50, "Tipo de periodo", "NOMINA.PE_TIPO", 2, "", 1, 1, 0, "3"},
    {16, 5, 2, 50, "Número de periodo", "NOMINA.PE_NUMERO", 2, "", 1, 1, 0, "2"},
};

// The payroll journal's accounts ("Cuenta" CR_TITULO, the amount's formula CR_FORMULA, debit 0 or
// credit 1 in CR_OPER and the comment CR_MASCARA): the earnings to the salaries' expense, the
// deductions withheld and the net pay owed, so that the journal balances.
const struct
{
    const char *cuenta;
    const char *formula;
    int oper;
    const char *comentario;
} kDemoCuentasPoliza[] = {
    {"6101-001", "NOMINA.NO_PERCEPC", 0, "Sueldos y salarios"},
    {"2105-001", "NOMINA.NO_DEDUCCI", 1, "Deducciones retenidas"},
    {"2101-001", "NOMINA.NO_NETO", 1, "Nómina por pagar"},
};

// A quick-print pay slip of the employees with its follow-on signature stub, printed interleaved
// ("Por Hoja"): one six-line form per employee (number, names and the page counter), then the
// stub of the same employee.
struct DemoCampoRapido
{
    int reporte;
    int posicion;
    const char *titulo;
    const char *formula;
    int tfield;
    int calc;
    int ancho;
    const char *negrita;
    int alinea;
    int columna;
    int renglon;
};

const DemoCampoRapido kDemoCamposRapidos[] = {
    {21, 0, "Encabezado", "'RECIBO DE NOMINA'", 4, -1, 20, "S", 0, 1, 1},
    {21, 1, "Número", "COLABORA.CB_CODIGO", 2, 0, 6, "N", 1, 1, 3},
    {21, 2, "Apellido paterno", "COLABORA.CB_APE_PAT", 4, 0, 30, "N", 0, 9, 3},
    {21, 3, "Nombre(s)", "COLABORA.CB_NOMBRES", 4, 0, 30, "N", 0, 9, 4},
    {21, 4, "Página", "PAGINA()", 2, -1, 4, "N", 1, 37, 6},
    {22, 0, "Número", "COLABORA.CB_CODIGO", 2, 0, 6, "N", 1, 1, 1},
    {22, 1, "Firma", "'Firma: ____________'", 4, -1, 20, "N", 0, 9, 2},
};

void llenaDemoImpresionRapida(const QSqlDatabase &base, int year)
{
    const struct
    {
        int codigo;
        const char *nombre;
        int lineas;
        const char *subsecuentes;
    } reportes[] = {{21, "Recibo rápido de empleado", 6, "22"}, {22, "Talón de firma del recibo", 3, ""}};
    for (const auto &r : reportes) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TITULO, RE_TIPO, RE_ENTIDAD, "
                           "RE_FECHA, US_CODIGO, RE_REPORTE, RE_CONFIDE, RE_CLASIFI, RE_ANCHO, RE_RENESPA, "
                           "RE_COLESPA, RE_COPIAS, RE_COLNUM, RE_MAR_SUP, RE_FONTNAM, RE_FONTSIZ) "
                           "VALUES (?, ?, ?, 5, 10, ?, 1, 'LPT1', 'N', 3, ?, ?, 0, 1, 64, 0, ?, 0)"),
            {r.codigo, QString::fromUtf8(r.nombre), QString::fromUtf8(r.nombre),
             QDateTime(QDate(year, 1, 10), QTime(9, 0)), r.lineas, r.lineas,
             QString::fromLatin1(r.subsecuentes)});
    }
    for (const DemoCampoRapido &c : kDemoCamposRapidos) {
        sqlExec(base,
                QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                               "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_CALC, CR_ANCHO, CR_BOLD, "
                               "CR_ITALIC, CR_SUBRAYA, CR_STRIKE, CR_ALINEA, CR_SHOW, CR_COLOR) "
                               "VALUES (?, 0, ?, ?, 10, ?, ?, 10, ?, ?, ?, ?, 'N', 'N', 'N', ?, ?, 0)"),
                {c.reporte, c.posicion, c.renglon, QString::fromUtf8(c.titulo), QString::fromUtf8(c.formula),
                 c.tfield, c.calc, c.ancho, QString::fromLatin1(c.negrita), c.alinea, c.columna});
    }
    for (const int reporte : {21, 22}) {
        sqlExec(base,
                QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                               "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD) "
                               "VALUES (?, 2, 0, -1, 10, 'Número', 'COLABORA.CB_CODIGO', 10, 2)"),
                {reporte});
        sqlExec(base,
                QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                               "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD) "
                               "VALUES (?, 1, 0, -1, 10, 'Grupo Nivel Empresa', '', 10, 0)"),
                {reporte});
    }
}

// The payroll receipts on the payroll-period balance, one form per employee (the group on the
// number): the company with its RFC and employer registration, the employee with NSS, RFC and
// CURP, the period with its dates, days and salaries, a line per concept with its perception or
// deduction, the totals, the net pay in figures and words, and the signature. The letter form has room for 30
// lines of concepts, the half sheet for 12; an employee with more goes on to a further form.
struct DemoCampoRecibo
{
    int banda; // 0 header, 1 detail, 2 footer
    int renglon;
    int columna;
    int ancho;
    const char *titulo;
    const char *formula;
    int tabla;
    int tfield;
    int alinea; // 0 left, 1 right, 2 centred
    const char *negrita;
    const char *mascara;
};

constexpr const char *kMascaraImporte = "#,0.00;-#,0.00;' '";

const DemoCampoRecibo kDemoCamposRecibo[] = {
    {0, 1, 1, 50, "Empresa", "RECIBO_RENGLON.RR_EMPRESA", 304, 4, 0, "S", ""},
    {0, 1, 56, 24, "Encabezado", "'RECIBO DE NÓMINA'", 89, 4, 1, "S", ""},
    {0, 2, 1, 8, "R.F.C.", "'R.F.C.:'", 89, 4, 0, "N", ""},
    {0, 2, 9, 15, "R.F.C. de la empresa", "RECIBO_RENGLON.RR_RFC", 304, 4, 0, "N", ""},
    {0, 2, 30, 15, "Registro", "'Reg. patronal:'", 89, 4, 0, "N", ""},
    {0, 2, 45, 20, "Registro patronal", "RECIBO_RENGLON.RR_REGISTRO", 304, 4, 0, "N", ""},
    {0, 4, 1, 10, "Empleado", "'Empleado:'", 89, 4, 0, "N", ""},
    {0, 4, 11, 6, "Número", "TMPBALAN.CB_CODIGO", 89, 2, 1, "S", ""},
    {0, 4, 19, 50, "Nombre", "COLABORA.PRETTYNAME", 10, 4, 0, "S", ""},
    {0, 5, 1, 8, "NSS", "'N.S.S.:'", 89, 4, 0, "N", ""},
    {0, 5, 9, 15, "Seguro social", "COLABORA.CB_SEGSOC", 10, 4, 0, "N", ""},
    {0, 5, 26, 8, "RFC", "'R.F.C.:'", 89, 4, 0, "N", ""},
    {0, 5, 34, 15, "R.F.C. del empleado", "COLABORA.CB_RFC", 10, 4, 0, "N", ""},
    {0, 5, 51, 6, "CURP", "'CURP:'", 89, 4, 0, "N", ""},
    {0, 5, 57, 20, "C.U.R.P.", "COLABORA.CB_CURP", 10, 4, 0, "N", ""},
    {0, 6, 1, 9, "Período", "'Período:'", 89, 4, 0, "N", ""},
    {0, 6, 10, 4, "Número de período", "TMPBALAN.PE_NUMERO", 89, 2, 1, "N", ""},
    {0, 6, 16, 4, "Del", "'del'", 89, 4, 0, "N", ""},
    {0, 6, 20, 10, "Inicio", "PERIODO.PE_FEC_INI", 54, 3, 0, "N", "dd/mm/yyyy"},
    {0, 6, 31, 3, "Al", "'al'", 89, 4, 0, "N", ""},
    {0, 6, 34, 10, "Fin", "PERIODO.PE_FEC_FIN", 54, 3, 0, "N", "dd/mm/yyyy"},
    {0, 6, 50, 14, "Días", "'Días pagados:'", 89, 4, 0, "N", ""},
    {0, 6, 64, 8, "Días pagados", "TMPBALAN.NO_DIAS", 89, 1, 1, "N", "#,0.00"},
    {0, 7, 1, 16, "Salario", "'Salario diario:'", 89, 4, 0, "N", ""},
    {0, 7, 17, 12, "Salario diario", "TMPBALAN.CB_SALARIO", 89, 1, 1, "N", "#,0.00"},
    {0, 7, 34, 18, "Integrado", "'Salario integrado:'", 89, 4, 0, "N", ""},
    {0, 7, 52, 12, "Salario integrado", "TMPBALAN.CB_SAL_INT", 89, 1, 1, "N", "#,0.00"},
    {0, 9, 1, 36, "Concepto", "'Concepto'", 89, 4, 0, "S", ""},
    {0, 9, 38, 14, "Percepciones", "'Percepciones'", 89, 4, 1, "S", ""},
    {0, 9, 54, 14, "Deducciones", "'Deducciones'", 89, 4, 1, "S", ""},
    {1, 1, 1, 4, "Concepto", "RECIBO_RENGLON.CO_NUMERO", 304, 2, 1, "N", ""},
    {1, 1, 6, 30, "Descripción", "RECIBO_RENGLON.CO_DESCRIP", 304, 4, 0, "N", ""},
    {1, 1, 38, 14, "Percepción", "RECIBO_RENGLON.MO_PERCEPC", 304, 1, 1, "N", kMascaraImporte},
    {1, 1, 54, 14, "Deducción", "RECIBO_RENGLON.MO_DEDUCCI", 304, 1, 1, "N", kMascaraImporte},
    {2, 1, 6, 30, "Totales", "'Totales'", 89, 4, 0, "S", ""},
    {2, 1, 38, 14, "Total de percepciones", "TMPBALAN.NO_PERCEPC", 89, 1, 1, "S", "#,0.00"},
    {2, 1, 54, 14, "Total de deducciones", "TMPBALAN.NO_DEDUCCI", 89, 1, 1, "S", "#,0.00"},
    {2, 2, 38, 14, "Neto", "'Neto a pagar:'", 89, 4, 1, "S", ""},
    // The net pay in figures and in words: one cycle of the net pay's system concept.
    {2, 2, 54, 14, "Neto a pagar", "CICLO(1002, 999999999)", 89, 1, 1, "S", "#,0.00"},
    {2, 3, 1, 80, "Neto con letra", "CICLOLETRA", 89, 4, 0, "N", ""},
    {2, 5, 1, 80, "Conformidad",
     "'Recibí de conformidad el neto de este recibo, que cubre mi salario del período.'", 89, 4, 0, "N", ""},
    {2, 7, 30, 40, "Línea de firma", "'________________________________________'", 89, 4, 0, "N", ""},
    {2, 8, 30, 40, "Firma", "'Firma del empleado'", 89, 4, 2, "N", ""},
};

void llenaDemoRecibos(const QSqlDatabase &base)
{
    // Lines of the form, of its header and of its concepts; the footer takes the rest.
    const struct
    {
        int codigo;
        int lineas;
        int encabezado;
        int detalle;
    } recibos[] = {{11, 60, 10, 30}, {12, 33, 10, 12}};
    for (const auto &r : recibos) {
        sqlExec(
            base,
            QStringLiteral("UPDATE REPORTE SET RE_ANCHO = ?, RE_RENESPA = ?, RE_COLESPA = ?, RE_COPIAS = 1, "
                           "RE_COLNUM = 64, RE_MAR_SUP = 0, RE_HOJA = 0, RE_ALTO = 0 WHERE RE_CODIGO = ?"),
            {r.lineas, r.encabezado, r.detalle, r.codigo});
        int posicion = 0;
        for (const DemoCampoRecibo &c : kDemoCamposRecibo) {
            // The footer's rows follow the concepts' area.
            const int renglon = c.banda == 2 ? r.encabezado + r.detalle + c.renglon : c.renglon;
            sqlExec(
                base,
                QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                               "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_CALC, CR_ANCHO, CR_BOLD, "
                               "CR_ITALIC, CR_SUBRAYA, CR_STRIKE, CR_ALINEA, CR_SHOW, CR_COLOR, CR_MASCARA) "
                               "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N', 'N', ?, ?, ?, ?)"),
                {r.codigo, posicion++, renglon, c.tabla, QString::fromUtf8(c.titulo),
                 QString::fromUtf8(c.formula), c.tabla, c.tfield, c.formula[0] == '\'' ? -1 : 0, c.ancho,
                 QString::fromLatin1(c.negrita), c.alinea, c.columna, c.banda, QString::fromUtf8(c.mascara)});
        }
        // In the employees' order and, inside each, the concepts'; a new form for each employee.
        const struct
        {
            int tipo;
            int posicion;
            const char *titulo;
            const char *formula;
            int tabla;
        } grupos[] = {{2, 0, "Número", "TMPBALAN.CB_CODIGO", 89},
                      {2, 1, "Concepto", "RECIBO_RENGLON.CO_NUMERO", 304},
                      {1, 0, "Grupo Nivel Empresa", "", 89},
                      {1, 1, "Empleado", "TMPBALAN.CB_CODIGO", 89}};
        for (const auto &g : grupos) {
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                        "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD) VALUES (?, ?, ?, -1, ?, ?, ?, ?, ?)"),
                    {r.codigo, g.tipo, g.posicion, g.tabla, QString::fromUtf8(g.titulo),
                     QString::fromLatin1(g.formula), g.tabla, g.tipo == 2 ? 2 : 0});
        }
    }
}

// The editors' own examples, in the classification the users' group does not consult: a form
// that goes to a PDF file, a file label on the employees, and a journal by concept whose
// accounts are the payroll concepts with the formula of each one's account.
void llenaFormasYPolizas(const QSqlDatabase &base, int year)
{
    struct Extra
    {
        int codigo;
        const char *nombre;
        int tipo;
        int entidad;
        const char *plantilla;
        int salida;
        const char *archivo;
        int copias;
    };
    const Extra extras[] = {
        {14, "Constancia de percepciones", 1, 50, "PERCEPCIONES.QR2", 7, "Constancia de percepciones.PDF", 1},
        {15, "Etiqueta de expediente", 2, 10, "ETIQUETA.QR2", 0, "", 2},
        {16, "Póliza por concepto", 4, 50, "DEFAULT", 0, "", 1},
    };
    for (const Extra &e : extras) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TITULO, RE_TIPO, RE_ENTIDAD, "
                           "RE_FECHA, US_CODIGO, RE_REPORTE, RE_CONFIDE, RE_CLASIFI, RE_PFILE, RE_ARCHIVO, "
                           "RE_COPIAS, RE_PRINTER, RE_HOJA) VALUES (?, ?, ?, ?, ?, ?, 1, ?, 'N', 3, ?, ?, ?, "
                           "'IMPRESORA DEFAULT:', ?)"),
            {e.codigo, QString::fromUtf8(e.nombre), QString::fromUtf8(e.nombre), e.tipo, e.entidad,
             QDateTime(QDate(year, 4, 2), QTime(10, e.codigo)), QString::fromLatin1(e.plantilla), e.salida,
             QString::fromUtf8(e.archivo), e.copias, e.tipo == 4 ? 4 : 0});
    }
    // The journal by concept: the concept (CR_CALC), its account's formula and debit 0 or credit 1.
    const struct
    {
        int concepto;
        const char *formula;
        int oper;
    } cuentas[] = {{1, "@('6101-' || NOMINA.CB_NIVEL1)", 0},
                   {2, "@('6102-' || NOMINA.CB_NIVEL1)", 0},
                   {51, "'2105-001'", 1},
                   {52, "'2105-002'", 1}};
    int posicion = 0;
    for (const auto &c : cuentas) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                           "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_REQUIER, CR_CALC, CR_ANCHO, "
                           "CR_OPER, CR_DESCRIP) VALUES (16, 0, ?, -1, 50, '', ?, 50, 1, '', ?, 0, ?, '')"),
            {posicion++, QString::fromUtf8(c.formula), c.concepto, c.oper});
    }
}

} // namespace

void DemoReportes::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    for (const DemoReporte &r : kDemoReportes) {
        const QDateTime fecha(QDate(year, r.mes, r.dia), QTime(9, 30 + r.codigo));
        sqlExec(base,
                QStringLiteral("INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TITULO, RE_TIPO, RE_ENTIDAD, "
                               "RE_FECHA, US_CODIGO, RE_REPORTE, RE_CONFIDE, RE_CLASIFI) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.codigo, QString::fromUtf8(r.nombre), QString::fromUtf8(r.titulo), r.tipo, r.entidad, fecha,
                 r.usuario, QString::fromLatin1(r.plantilla), QString::fromLatin1(r.confidencial),
                 r.entidad == 10 ? 4 : 2});
    }
    llenaFormasYPolizas(base, year);
    // The payroll journal adds up the active employees.
    sqlExec(base, QStringLiteral("UPDATE REPORTE SET QU_CODIGO = 'ACTIVOS' WHERE RE_CODIGO = 13"));
    std::vector<DemoCampoRep> campos(std::begin(kDemoCamposRep), std::end(kDemoCamposRep));
    campos.insert(campos.end(), std::begin(kDemoCamposCompletos), std::end(kDemoCamposCompletos));
    for (const DemoCampoRep &c : campos) {
        sqlExec(base,
                QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                               "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_REQUIER, CR_CALC, CR_ANCHO, "
                               "CR_OPER, CR_DESCRIP) VALUES (?, ?, ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {c.reporte, c.tipo, c.posicion, c.tabla, QString::fromUtf8(c.titulo),
                 QString::fromUtf8(c.formula), c.tabla, c.tfield, QString::fromUtf8(c.requier), c.calc,
                 c.ancho, c.oper, QString::fromUtf8(c.descrip)});
    }
    // The departments' groups close with their totals.
    sqlExec(base,
            QStringLiteral("UPDATE CAMPOREP SET CR_SHOW = 1 WHERE RE_CODIGO IN (6, 7) AND CR_TIPO = 1 AND "
                           "CR_POSICIO = 1"));
    int cuenta = 0;
    for (const auto &c : kDemoCuentasPoliza) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                           "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_REQUIER, CR_CALC, CR_ANCHO, "
                           "CR_OPER, CR_MASCARA, CR_DESCRIP) VALUES (13, 0, ?, -1, 50, ?, ?, 50, 1, '', 0, "
                           "0, ?, ?, '')"),
            {cuenta++, QString::fromLatin1(c.cuenta), QString::fromLatin1(c.formula), c.oper,
             QString::fromUtf8(c.comentario)});
    }
    llenaDemoImpresionRapida(base, year);
    llenaDemoRecibos(base);
    // The users' group consults and prints: it reads and prints the reports of both classifications
    // and adds, changes and deletes none.
    for (const auto &[clasifi, derecho] : {std::pair{4, 17}, std::pair{2, 17}}) {
        sqlExec(base,
                QStringLiteral("INSERT INTO R_ACC_CLAS (GR_CODIGO, RC_CODIGO, RA_DERECHO) VALUES (2, ?, ?)"),
                {clasifi, derecho});
    }
    transaction.commit();
}

} // namespace cardo
