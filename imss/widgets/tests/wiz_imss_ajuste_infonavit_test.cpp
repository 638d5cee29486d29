/*
 * Checks what the wizard shows at the start, when it refuses to leave its first page and what it
 * hands to the starter. The fixture's context stands between the wizard and its surroundings:
 * getLista loads the shared list, the selection dialog removes rows from that same list, and
 * arranca packs what is left when the wizard reports it as verified. Tests therefore change the
 * context before building a wizard and read enviados, enviada and arranques after pressing the run
 * button. Dialogs are modal, so their scripted answers are set up before the click that opens
 * them.
 */
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "imss/widgets/wiz_imss_ajuste_infonavit.h"
#include "process/dm_procesos.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_numero.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace cardo {

// The adjustment wizard over a local list of credits: the list call fills it with three credits
// and the starter records what it would send.
class WizImssAjusteInfonavitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fields must be defined before createDataSet builds the list from them.
        lista.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        lista.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 92});
        lista.addFieldDef({QStringLiteral("CB_INFCRED"), FieldType::String, 30});
        for (const char *dinero :
             {"K_AMORTIZA", "K_ACUMULA", "K_OTROS_AJUSTES", "K_MONTO_AJUSTE", "K_SALDO"}) {
            lista.addFieldDef({QLatin1String(dinero), FieldType::Float});
        }
        lista.addFieldDef({QStringLiteral("LE_DIAS_BM"), FieldType::Integer});
        lista.addFieldDef({QStringLiteral("LE_PROV"), FieldType::Float});
        lista.createDataSet();
        contexto.tipoPrestamo = QStringLiteral("AI");
        contexto.descripcionPrestamo = QString::fromUtf8("Ajuste de retención Infonavit");
        contexto.year = 2021;
        contexto.mesImss = 7;
        contexto.lista = &lista;
        contexto.getLista = [this](VelaParams &) {
            // Emptied first, so a second call gives three credits again and not six.
            lista.emptyDataSet();
            const struct
            {
                int numero;
                const char *nombre;
                double amortiza, retenido;
            } filas[] = {{2, "Álvarez Núñez, José", 1520.40, 1474.79},
                         {5, "Álvarez Ortega, María", 980.00, 1010.50},
                         {7, "Ávila Peña, Ramón", 640.00, 600.00}};
            for (const auto &f : filas) {
                lista.append();
                lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(f.numero);
                lista.field(QStringLiteral("PRETTYNAME")).setAsString(QString::fromUtf8(f.nombre));
                // The credit number ends in the employee number: employee 5 gets 140285.
                lista.field(QStringLiteral("CB_INFCRED"))
                    .setAsString(QStringLiteral("14028%1").arg(f.numero));
                lista.field(QStringLiteral("K_AMORTIZA")).setAsFloat(f.amortiza);
                lista.field(QStringLiteral("K_ACUMULA")).setAsFloat(f.retenido);
                // The adjustment is what was due less what was withheld: 1520.40 - 1474.79 = 45.61
                // for employee 2, and -30.50 for employee 5, who had too much withheld. The fields
                // not set here stay null.
                lista.field(QStringLiteral("K_MONTO_AJUSTE")).setAsFloat(f.amortiza - f.retenido);
                lista.field(QStringLiteral("LE_DIAS_BM")).setAsInteger(62);
                lista.post();
            }
            // As the server's packet arrives: no pending changes.
            lista.mergeChangeLog();
            // Appending leaves the cursor on the last credit, so it goes back to the first.
            lista.first();
        };
        contexto.arranca = [this](const VelaParams &parametros, bool verificada) {
            enviados = parametros;
            ++arranques;
            // What the process module sends for a verified list.
            enviada = verificada ? DmProcesos::datosDeDataSet(lista).toByteArray() : QByteArray();
            return true;
        };
    }

    static OleVariant valor(const VelaParams &p, const char *nombre)
    {
        // A name that was not sent gives an empty value, so at() is never asked for index -1.
        const int i = p.indexOf(QString::fromLatin1(nombre));
        return i < 0 ? OleVariant() : p.at(i).value;
    }

    // Opens the packet in a data set of its own and lists its employee numbers in packet order, so
    // the result shows what was sent and not what the local list holds now.
    static QList<int> numeros(const QByteArray &paquete)
    {
        ClientDataSet ds;
        ds.setData(paquete);
        QList<int> n;
        for (ds.first(); !ds.eof(); ds.next()) {
            n << ds.field(QStringLiteral("CB_CODIGO")).asInteger();
        }
        return n;
    }

    // Declared before contexto, which keeps a pointer to it: members are destroyed in reverse
    // order, so the list outlives the context.
    ClientDataSet lista;
    ContextoAjusteInfonavit contexto;
    VelaParams enviados;
    QByteArray enviada;
    int arranques = 0;
};

TEST_F(WizImssAjusteInfonavitTest, opensOnTheActivePeriodAndSendsItsParameters)
{
    // Any month of a pair selects its two-month period. Integer division (mes + 1) / 2 gives the
    // expected numbers: 7 gives 4, 12 gives 6 and 1 gives 1.
    const struct
    {
        int mes;
        int bimestre;
        const char *texto;
    } casos[] = {{7, 4, "Julio - Agosto"}, {12, 6, "Noviembre - Diciembre"}, {1, 1, "Enero - Febrero"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        // Set before the wizard is built, since each turn checks the values a new wizard opens
        // with.
        contexto.mesImss = c.mes;
        WizImssAjusteInfonavit w(contexto);
        w.show();
        EXPECT_EQ(w.bimestre()->valor(), c.bimestre);
        EXPECT_EQ(w.bimestre()->currentText(), QString::fromUtf8(c.texto));
        EXPECT_EQ(w.year()->value(), 2021);
        EXPECT_EQ(w.tolerancia()->value(), 1);
        EXPECT_EQ(w.noTipoPrestamo()->value(), QStringLiteral("AI"));
        EXPECT_TRUE(w.reemplazar()->isChecked());
    }

    // The loop left month 1 in the context; month 7 is what makes the period sent below 4.
    contexto.mesImss = 7;
    WizImssAjusteInfonavit w(contexto);
    w.show();
    testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_ajuste_infonavit_parametros"));
    // The opposite choice to reemplazar, which starts checked; it is the one that sends AjusAnt as
    // false.
    w.dejarAnterior()->setChecked(true);
    w.tolerancia()->setValue(2.5);
    // Goes past the filter page without opening the selection, so the starter is called with
    // verificada false and enviada stays empty.
    for (int i = 0; i < 3 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_imss_ajuste_infonavit_resumen"));
    w.ejecutar()->click();
    ASSERT_EQ(arranques, 1);
    EXPECT_EQ(valor(enviados, "Year").toInt(), 2021);
    EXPECT_EQ(valor(enviados, "Bimestre").toInt(), 4);
    EXPECT_FALSE(valor(enviados, "AjusAnt").toBool());
    EXPECT_DOUBLE_EQ(valor(enviados, "Tolerancia").toDouble(), 2.5);
    // Without a verified list the server applies the filters.
    EXPECT_TRUE(enviada.isEmpty());
}

TEST_F(WizImssAjusteInfonavitTest, aBlankLoanTypeKeepsTheWizardOnItsFirstPage)
{
    // Two spaces and not an empty text: a type made only of blanks must count as missing too.
    contexto.tipoPrestamo = QStringLiteral("  ");
    contexto.descripcionPrestamo.clear();
    WizImssAjusteInfonavit w(contexto);
    w.show();
    DialogScript cajas;
    cajas.answer(mrOk);
    w.siguiente()->click();
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().at(0).mensaje,
              QString::fromUtf8("Debe especificarse un tipo de Préstamo para Ajuste"));
    EXPECT_EQ(cajas.shown().at(0).titulo, QString::fromUtf8("Ajuste de Retención INFONAVIT"));
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    // The refusal leaves the focus on the year, although the message is about the loan type.
    EXPECT_EQ(w.focusWidget(), w.year());
}

TEST_F(WizImssAjusteInfonavitTest, onlyTheCreditsLeftInTheListAreSent)
{
    WizImssAjusteInfonavit w(contexto);
    w.show();
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    // Filled while the dialog is open and compared after it has closed, so it lives outside the
    // script's block.
    QStringList titulos;
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            EXPECT_EQ(grid.windowTitle(), QString::fromUtf8("Seleccione los créditos deseados"));
            QAbstractItemModel *m = grid.grid()->model();
            QHeaderView *cabecera = grid.grid()->horizontalHeader();
            // Walks the header by visual position and turns each into its logical column, skipping
            // hidden ones. The titles come out as the user reads them, left to right, even if the
            // grid reorders its columns.
            for (int v = 0; v < cabecera->count(); ++v) {
                const int c = cabecera->logicalIndex(v);
                if (!grid.grid()->isColumnHidden(c)) {
                    titulos << m->headerData(c, Qt::Horizontal).toString();
                }
            }
            testing::capturaSiSePide(&grid, QStringLiteral("imss_ajuste_infonavit_grid"));
            // Employee 5 is taken out.
            grid.grid()->selectionModel()->select(m->index(1, 0), QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
            grid.excluir()->click();
            grid.ok()->click();
        });
        w.seleccionar()->click();
    }
    // Ten titles, in the same order as the ten fields that SetUp defines.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Empleado"), QStringLiteral("Nombre Completo"),
                                    QString::fromUtf8("# Crédito"), QString::fromUtf8("Amortización"),
                                    QString::fromUtf8("Retención"), QStringLiteral("Otros Ajustes"),
                                    QStringLiteral("Monto de Ajuste"), QStringLiteral("Saldo"),
                                    QString::fromUtf8("Días Cotizados"), QStringLiteral("Prov. Vaca.")}));
    // Accepting the dialog marks the list as verified; without that mark the starter would record
    // an empty packet.
    ASSERT_TRUE(w.verificacion());
    for (int i = 0; i < 3 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
        w.siguiente()->click();
    }
    w.ejecutar()->click();
    ASSERT_EQ(arranques, 1);
    // Of 2, 5 and 7 only the excluded 5 is gone. The packet is made from the list at the start, so
    // the exclusion must have removed the row from the list itself and not just from the grid's
    // view.
    EXPECT_EQ(numeros(enviada), (QList<int>{2, 7}));
}

} // namespace cardo
