/*
 * Checks the requests that list employees by period, both how the list is cut into packages and
 * the exact text written. For the cutting cases, resumen reduces each request to a count with its
 * first and last number, so a whole run fits in one short string. The remaining test compares
 * complete texts, including those for cancelling.
 */
#include "timbrado/peticiones_recibos.h"

#include <gtest/gtest.h>

namespace cardo {

namespace {

const QString kEncabezado = QStringLiteral("<CUENTA_ID>1</CUENTA_ID>\n\r");
const QString kPeriodo = QStringLiteral("<PERIODO  Year=\"2026\"  Tipo=\"1\" >\n\r");

// n employees numbered from primero, of one group.
std::vector<EmpleadoRecibo> empleados(int n, const char *grupo, int primero = 1)
{
    std::vector<EmpleadoRecibo> lista;
    for (int i = 0; i < n; ++i) {
        lista.push_back({primero + i, QStringLiteral("CURP%1").arg(primero + i), QString::fromLatin1(grupo)});
    }
    return lista;
}

// Each request as "<employees in it>:<first>-<last>", the labels after a bar.
QString resumen(const PaquetesRecibos &p)
{
    QStringList partes;
    for (const QString &peticion : p.peticiones) {
        // These checks sit in the helper so that every package of every case has its wrapper
        // verified. A failure is recorded and the summary still goes on.
        EXPECT_TRUE(peticion.startsWith(QStringLiteral("<PROCESS>\n\r") + kEncabezado +
                                        QStringLiteral("<DATA>\n\r") + kPeriodo +
                                        QStringLiteral("<NOMINAS>\r\n")));
        EXPECT_TRUE(
            peticion.endsWith(QStringLiteral("</NOMINAS>\r\n</PERIODO>\n\r</DATA>\n\r</PROCESS>\n\r")));
        // Only the employee block uses "\r\n"; the wrapper uses "\n\r". The split therefore leaves
        // each employee on a line of its own.
        const QStringList lineas = peticion.split(QStringLiteral("\r\n"));
        QStringList numeros;
        for (const QString &l : lineas) {
            if (l.startsWith(QStringLiteral("<NOMINA "))) {
                // The text between the first two quotes is the number: <NOMINA Numero="7" ...
                // gives 7.
                numeros << l.section(u'"', 1, 1);
            }
        }
        partes << QStringLiteral("%1:%2-%3")
                      .arg(numeros.size())
                      .arg(numeros.value(0), numeros.value(numeros.size() - 1));
    }
    return partes.join(u',') + u'|' + p.grupos.join(u',');
}

} // namespace

TEST(PeticionesRecibos, cutsTheEmployeesIntoPackagesByCountOrByGroup)
{
    // Group A holds employees 1 to 150 and group B 151 to 170.
    std::vector<EmpleadoRecibo> dosGrupos = empleados(150, "A");
    for (const EmpleadoRecibo &e : empleados(20, "B", 151)) {
        dosGrupos.push_back(e);
    }
    // Types 0 and 1 cut by count and differ in their labels, empty or ranges. Type 2 also cuts
    // where the group changes, and its first package of size 100 holds 99 employees, so 150 become
    // 99 and 51, yet size 1 still gives one each. Type 3 keeps the groups whole. Only neighbours
    // are grouped: A, B, A gives three packages.
    const struct
    {
        const char *caso;
        std::vector<EmpleadoRecibo> lista;
        int tipo;
        int tamano;
        // Expected summary. "|,," at the end means three empty labels, and a lone "|" means no
        // requests and no labels.
        const char *paquetes;
    } casos[] = {
        {"by count", empleados(250, "A"), 0, 100, "100:1-100,100:101-200,50:201-250|,,"},
        {"by count with ranges", empleados(250, "A"), 1, 100,
         "100:1-100,100:101-200,50:201-250|1-100,101-200,201-250"},
        {"by group", dosGrupos, 2, 100, "99:1-99,51:100-150,20:151-170|A,A,B"},
        {"by group without packages", dosGrupos, 3, 30000, "150:1-150,20:151-170|A,B"},
        {"groups that come back",
         {{1, {}, "A"}, {2, {}, "B"}, {3, {}, "A"}},
         2,
         100,
         "1:1-1,1:2-2,1:3-3|A,B,A"},
        {"a package of one", empleados(3, "A"), 2, 1, "1:1-1,1:2-2,1:3-3|A,A,A"},
        {"no employees", {}, 1, 100, "|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(resumen(peticionesPeriodoRecibos(kEncabezado, kPeriodo, c.lista, c.tipo, c.tamano, true)),
                  QString::fromLatin1(c.paquetes));
    }
}

TEST(PeticionesRecibos, writesTheReceiptFileAndCancellationTexts)
{
    // The first CURP holds the characters that need escaping inside an attribute.
    const std::vector<EmpleadoRecibo> dos{{7, QStringLiteral("A&B<\"1"), QString()},
                                          {9, QStringLiteral("C2"), QString()}};
    const QString inicio =
        QStringLiteral("<PROCESS>\n\r<CUENTA_ID>1</CUENTA_ID>\n\r<DATA>\n\r<PERIODO  Year=\"2026\"  "
                       "Tipo=\"1\" >\n\r");
    const QString fin = QStringLiteral("</PERIODO>\n\r</DATA>\n\r</PROCESS>\n\r");
    const QString conCurp =
        QStringLiteral("<NOMINAS>\r\n<NOMINA Numero=\"7\" CURP=\"A&amp;B&lt;&quot;1\" />\r\n"
                       "<NOMINA Numero=\"9\" CURP=\"C2\" />\r\n</NOMINAS>\r\n");
    EXPECT_EQ(peticionesPeriodoRecibos(kEncabezado, kPeriodo, dos, 0, 100, true).peticiones,
              QStringList{inicio + conCurp + fin});
    // The last argument decides whether the CURP is written; without it only the number remains.
    EXPECT_EQ(peticionesPeriodoRecibos(kEncabezado, kPeriodo, dos, 0, 100, false).peticiones,
              QStringList{inicio +
                          QStringLiteral("<NOMINAS>\r\n<NOMINA Numero=\"7\" />\r\n<NOMINA Numero=\"9\" />\r\n"
                                         "</NOMINAS>\r\n") +
                          fin});
    // Cancelling listed employees gives the same text as the request with CURP above.
    EXPECT_EQ(peticionPeriodoCancelar(kEncabezado, kPeriodo, &dos), inicio + conCurp + fin);
    const std::vector<EmpleadoRecibo> ninguno;
    // An empty list and a null pointer give the same text, with the NOMINAS block left out
    // entirely.
    EXPECT_EQ(peticionPeriodoCancelar(kEncabezado, kPeriodo, &ninguno), inicio + fin);
    EXPECT_EQ(peticionPeriodoCancelar(kEncabezado, kPeriodo, nullptr), inicio + fin);
}

} // namespace cardo
