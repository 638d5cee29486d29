#include "foundation/client_tools.h"
#include "process/calculos_proceso.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(CalculosProceso, derivedColumnsOfAProcessRow)
{
    const DateTime dia = DateTime::encodeDate(2026, 3, 2);
    const struct
    {
        const char *caso;
        RenglonProceso renglon;
        const char *avance;
        const char *falta;
        const char *status;
        const char *tiempo;
        const char *speed;
    } casos[] = {
        {"running, nothing to count",
         {"A", 0, 5, dia, "08:00:00", dia, "08:00:10", ""},
         "500 %",
         "",
         "Abierto",
         " 10 Segundos",
         ""},
        {"running at 10 %",
         {"A", 100, 10, dia, "08:00:00", dia, "08:10:00", ""},
         "10 %",
         "???",
         "Abierto",
         " 10 Minutos",
         "10 / min"},
        {"running at 50 % after 2 hours",
         {"A", 100, 50, dia, "08:00:00", dia, "10:00:00", ""},
         "50 %",
         " 2 Horas",
         "Abierto",
         " 2 Horas",
         "1 / min"},
        {"ended OK",
         {"N", 600, 10, dia, "08:00:00", dia, "08:02:00", ""},
         "100 %",
         "",
         "OK",
         " 2 Minutos",
         "300 / min"},
        {"cancelled", {"C", 10, 5, dia, "08:00:00", dia, "08:00:00", ""}, "50 %", "", "Cancelado", "", ""},
        {"error, end before start",
         {"E", 10, 5, dia, "09:00:00", dia, "08:00:00", ""},
         "50 %",
         "",
         "Con Error",
         "",
         ""},
        {"a bad time counts as the date",
         {"x", 10, 5, dia, "99:00:00", dia, "ab:cd:ef", ""},
         "50 %",
         "",
         "Con Error",
         "",
         ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const ColumnasProceso col = CalculosProceso::calcula(c.renglon);
        EXPECT_EQ(col.avance, QString::fromUtf8(c.avance));
        EXPECT_EQ(col.falta, QString::fromUtf8(c.falta));
        EXPECT_EQ(col.status, QString::fromUtf8(c.status));
        EXPECT_EQ(col.tiempo, QString::fromUtf8(c.tiempo));
        EXPECT_EQ(col.speed, QString::fromUtf8(c.speed));
    }
    RenglonProceso conParametros{"N", 1, 1, dia, "08:00:00", DateTime(), "", "Año: 2026|Tipo: 1|Número: 9"};
    const ColumnasProceso col = CalculosProceso::calcula(conParametros);
    EXPECT_EQ(col.param, QString::fromUtf8("Año: 2026\r\nTipo: 1\r\nNúmero: 9"));
    EXPECT_EQ(col.inicio, QStringLiteral("08:00:00 AM 02/Mar/2026"));
    EXPECT_TRUE(col.fin.isEmpty());
    // More than 18 hours still gives the right rate.
    EXPECT_EQ(CalculosProceso::velocidadProcesoTexto(1'000'000, dia, DateTime(dia.days() + 20.0 / 24.0)),
              QStringLiteral("833 / min"));
}

TEST(CalculosProceso, processFilterList)
{
    const QStringList lista = CalculosProceso::llenaListaProcesos();
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_EQ(lista.first(), QStringLiteral("0=Todos"));
    EXPECT_FALSE(lista.contains(QStringLiteral("113=") + nombreProceso(113)));
    EXPECT_FALSE(lista.contains(QStringLiteral("224=") + nombreProceso(224)));
    if (nombreProceso(92).compare(nombreProceso(199), Qt::CaseInsensitive) == 0) {
        EXPECT_TRUE(lista.contains(QStringLiteral("92=") + nombreProceso(92)));
        EXPECT_FALSE(lista.contains(QStringLiteral("199=") + nombreProceso(199)));
    }
    EXPECT_TRUE(lista.contains(QStringLiteral("17=") + nombreProceso(17)));
    for (int i = 2; i < lista.size(); ++i) {
        EXPECT_LE(lista[i - 1].section(u'=', 1).compare(lista[i].section(u'=', 1), Qt::CaseInsensitive), 0);
    }
}

} // namespace cardo
