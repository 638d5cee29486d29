/*
 * Checks the HR wizards on three levels. Plain tests build a WizardRecursos from its definition
 * with an empty context and compare its parameters, summary, messages and enabling. The end-to-end
 * fixture adds process modules and a live server, and follows a member from its filter through the
 * verification list to the run and its log. The server fixture posts requests directly, so the
 * server's own checks are tested without a wizard in between. Most tests are tables: a row
 * prepares a fresh wizard, and the loop below the table makes the same checks for all rows.
 */
#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/confirma_verificacion.h"
#include "recursos/widgets/emp_eventos_grid_select.h"
#include "recursos/widgets/tests/wizards_recursos_kit.h"
#include "recursos/widgets/wizard_recursos.h"
#include "server_api/codec/json_values.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/global/api_cliente_global.h"
#include "settings/dm_global.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace cardo {

// The own parameters of every member, names and kinds in the order the server reads them, with
// the controls at their defaults.
TEST(WizardsRecursos, everyMemberSendsItsParametersInOrder)
{
    using K = WizardsRecursosKit;
    // A row gives the expected names and kinds, joined by bars. The literals are cut only for
    // width, so a bar at a cut belongs to the text and has to be kept.
    const struct
    {
        int proceso;
        const char *firma;
    } casos[] = {
        {1, "Fecha date|Descripcion str|Observaciones memo|Referencia bool|NoIncluirIncapacitados bool|"
            "AvisoIMSSFechaCambio bool|Fecha2 date"},
        {2, "Fecha date|Tasa float|Cantidad float|Descripcion str|Observaciones memo|TipoAumento int|"
            "NoIncluirIncapacitados bool|Fecha2 date"},
        {3, "Year int|Mes int|Formula str|Descripcion str|Fecha date|Observaciones memo|"
            "NoIncluirIncapacitados bool|Fecha2 date"},
        {4, "ProcesoVaca bool|FechaInicial date|FechaFinal date|SaldarGozados bool|Gozados "
            "float|SaldarPagados bool|"
            "Pagados float|SaldarPrima bool|PrimaPagados float|Otros float|TipoNomina int|NumeroNomina int|"
            "YearNomina int|Periodo str|Observaciones str|FiltroEmpNom bool"},
        {5,
         "Fecha date|Descripcion str|Observaciones str|RevisarDiferencias bool|NoIncluirIncapacitados bool|"
         "Fecha2 date"},
        {6, "FechaReferencia date|FechaRegistro date|Descripcion str|Observaciones memo|ListaEventos str"},
        {8, "FechaReferencia date|TipoFecha int|TipoModificacion int|Movimiento str"},
        {62, "Fecha date|TipoFecha int|TipoMovimiento int"},
        {69, "Fecha date|PorAniversario bool|GozarSaldo bool|PagarSaldo bool|PrimaSaldo bool|GozarDias float|"
             "PagarDias float|PrimaDias float|Observaciones str"},
        {70, "Herramienta str|Fecha date|Referencia str|Talla str|Observaciones str"},
        {71, "FechaDev date|Motivo str|Reemplazar bool|ReemplazaRef bool|RefReemplazo str|FiltrarTool bool|"
             "Tool str|FiltrarRef bool|Referencia str|FiltrarTalla bool|Talla str|FiltrarFecha bool|"
             "FechaIni date|FechaFin date"},
        {80, "FechaIni date|Dias int|Clase int|TipoPermiso str|Referencia str|Observaciones str|"
             "AjustarFechas bool|PermisoDiasHabiles bool|EnviaFechaRegreso bool"},
        {99, "UltimoCierre bool|UnaFecha date|TipoModificacion int"},
        {110, "Fecha date|TipoFecha int|TipoMovimiento int|FiltrarClase bool|Clase int|FiltrarTipo bool|"
              "Tipo str|FiltrarRef bool|Referencia str"},
        {112, "Fecha date"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        const DefinicionWizardRecursos *d = definicionWizardRecursos(c.proceso);
        ASSERT_NE(d, nullptr);
        // The checks of an empty page are not what this test is about (nor the notice of an empty
        // events catalogue).
        DialogScript cajas;
        // Enough answers for the boxes that may appear before the summary. Members that show fewer
        // leave the rest unused.
        cajas.answer({mrOk, mrOk, mrOk});
        // The context is empty: no modules, no settings and no session, so the values sent are the
        // controls' own defaults.
        WizardRecursos w(*d, {});
        w.show();
        // pagina returns null past the last page, which ends the loop. The pages are set directly
        // and not through the wizard's buttons, so no check runs while they are visited.
        for (int pagina = 0; w.pagina(pagina) != nullptr; ++pagina) {
            w.wizardControl()->setCurrentWidget(w.pagina(pagina));
            testing::capturaSiSePide(&w, QStringLiteral("wizard_recursos_%1_%2").arg(c.proceso).arg(pagina));
        }
        // Back to the parameters page, so that the walk to the summary starts where a user starts.
        w.wizardControl()->setCurrentWidget(w.paginaParametros());
        // The hook holds the checks that would refuse a page left at its defaults, for example a
        // rate of zero. A definition with salto set keeps its hook.
        if (!d->salto) {
            w.wizard().setBeforeMove({});
        }
        K::alResumen(w);
        // alResumen gives up after six clicks, so a refused page shows here as a wrong current
        // page and not as a hang.
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        const VelaParams &p = w.parameterList();
        ASSERT_GE(p.count(), 3);
        // The three filters come first and in this order, whatever the member; the kit's propios
        // relies on that when it starts at index 3.
        EXPECT_EQ(p.at(0).name, QStringLiteral("RangoLista"));
        EXPECT_EQ(p.at(1).name, QStringLiteral("Condicion"));
        EXPECT_EQ(p.at(2).name, QStringLiteral("Filtro"));
        QStringList firma;
        for (int i = 3; i < p.count(); ++i) {
            firma << p.at(i).name + u' ' + QLatin1String(K::tipo(p.at(i).fieldType));
        }
        // Joined into one text, so a missing, extra, renamed or swapped parameter changes it, and
        // the failure prints the whole list.
        EXPECT_EQ(firma.join(u'|'), QString::fromUtf8(c.firma));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(d->caption));
        EXPECT_EQ(w.advertencia()->text(), QString::fromUtf8(d->advertencia));
        // isVisibleTo asks whether the button would show if the filters page did; that page is not
        // the current one here, so isVisible would be false.
        EXPECT_TRUE(w.seleccionar()->isVisibleTo(w.paginaFiltros()));
    }
}

// Control values become the parameters' values and the summary's lines, member by member.
TEST(WizardsRecursos, controlValuesGiveParametersAndSummaryLines)
{
    using K = WizardsRecursosKit;
    // A row sets some controls and lists the parameters after the three filters, then the summary
    // lines. A process may appear more than once, to cover both sides of a choice.
    const struct
    {
        int proceso;
        std::function<void(WizardRecursos &)> prepara;
        QStringList parametros;
        QStringList resumen;
    } casos[] = {
        {2,
         [](WizardRecursos &w) {
             // Only the date of change is set, yet Fecha2 is expected to be the same day: the IMSS
             // date follows it.
             K::fecha(w, "dReferencia", 2026, 12, 1);
             // A negative percentage is allowed and keeps its sign and its decimals. Cantidad goes
             // as 0, because the increase is a percentage.
             w.control<VelaNumero>("rTasa")->setValue(-2.5);
             w.control<QPlainTextEdit>("sObserva")->setPlainText(QStringLiteral("Ajuste anual"));
         },
         {"Fecha date=2026-12-01", "Tasa float=-2.5", "Cantidad float=0",
          "Descripcion str=Modificación Global de Salario", "Observaciones memo=Ajuste anual",
          "TipoAumento int=1", "NoIncluirIncapacitados bool=S", "Fecha2 date=2026-12-01"},
         {"Fecha de cambio: 01/Dic/2026", "Fecha de aviso a IMSS: 01/Dic/2026", "Tipo de aumento: Porcentaje",
          "Tasa: -2.5", "Descripción: Modificación Global de Salario", "Observaciones: Ajuste anual",
          "No incluír incapacitados?: Sí"}},
        {2,
         [](WizardRecursos &w) {
             // This date is set before the other, since setting it overwrites the IMSS date. In
             // the opposite order the 3rd would be lost and Fecha2 would be the 1st.
             K::fecha(w, "dReferencia", 2026, 12, 1);
             // The IMSS date follows the date of change, but may then change alone.
             K::fecha(w, "dIMSS", 2026, 12, 3);
             // Type 0 is an amount. The summary then shows a Cantidad line in the place of Tasa,
             // and the rate travels as 0.
             w.control<VelaKeyCombo>("iTipo")->setValor(0);
             w.control<VelaNumero>("rCantidad")->setValue(15);
             w.control<QCheckBox>("lIncapacitados")->setChecked(false);
         },
         {"Fecha date=2026-12-01", "Tasa float=0", "Cantidad float=15",
          "Descripcion str=Modificación Global de Salario", "Observaciones memo=", "TipoAumento int=0",
          "NoIncluirIncapacitados bool=N", "Fecha2 date=2026-12-03"},
         {"Fecha de cambio: 01/Dic/2026", "Fecha de aviso a IMSS: 03/Dic/2026", "Tipo de aumento: Cantidad",
          "Cantidad: 15", "Descripción: Modificación Global de Salario",
          "Observaciones: ", "No incluír incapacitados?: No"}},
        {1,
         [](WizardRecursos &w) {
             K::fecha(w, "dReferencia", 2026, 11, 30);
             // Item 1 takes the anniversary instead of the reference date, so Referencia goes as
             // N.
             K::radio(w, "RGFecha", 1);
             // Item 1 gives the notice a date of its own. In the next row, where this is left
             // alone, AvisoIMSSFechaCambio is S and Fecha2 travels empty.
             K::radio(w, "RGIMSS", 1);
             K::fecha(w, "dIMSS", 2026, 12, 4);
             // In this wizard the box means to include, the opposite of process 2, so the
             // parameter is its negation: checked sends NoIncluirIncapacitados as N while the
             // summary says "Sí".
             w.control<QCheckBox>("lIncapacitados")->setChecked(true);
         },
         {"Fecha date=2026-11-30", "Descripcion str=Recálculo de Salarios Integrados",
          "Observaciones memo=", "Referencia bool=N", "NoIncluirIncapacitados bool=N",
          "AvisoIMSSFechaCambio bool=N", "Fecha2 date=2026-12-04"},
         {"Fecha de referencia: 30/Nov/2026", "Fecha de cambio: Aniversario",
          "Fecha de aviso a IMSS: 04/Dic/2026", "Descripción: Recálculo de Salarios Integrados",
          "Observaciones: ", "Incluir incapacitados: Sí"}},
        {1,
         [](WizardRecursos &w) { K::fecha(w, "dReferencia", 2026, 11, 30); },
         {"Fecha date=2026-11-30", "Descripcion str=Recálculo de Salarios Integrados",
          "Observaciones memo=", "Referencia bool=S", "NoIncluirIncapacitados bool=S",
          "AvisoIMSSFechaCambio bool=S", "Fecha2 date="},
         {"Fecha de referencia: 30/Nov/2026", "Fecha de cambio: Referencia",
          "Fecha de aviso a IMSS: Misma fecha del cambio", "Descripción: Recálculo de Salarios Integrados",
          "Observaciones: ", "Incluir incapacitados: No"}},
        {3,
         [](WizardRecursos &w) {
             w.control<QSpinBox>("iYear")->setValue(2026);
             // The control holds a two-month period and not a month, and Mes carries that number.
             // Period 5 covers months 9 and 10 (5 x 2 - 1 and 5 x 2), shown as "Septiembre -
             // Octubre".
             w.control<VelaKeyCombo>("iMonth")->setValor(5);
             w.control<QPlainTextEdit>("sFormula")->setPlainText(QStringLiteral("C(10)+C(12)"));
             // November comes after the fifth period has ended, so the check that the accumulated
             // period is not later than the change passes.
             K::fecha(w, "dReferencia", 2026, 11, 1);
         },
         {"Year int=2026", "Mes int=5", "Formula str=C(10)+C(12)",
          "Descripcion str=Promedio de Percepciones Variables", "Fecha date=2026-11-01",
          "Observaciones memo=", "NoIncluirIncapacitados bool=S", "Fecha2 date=2026-11-01"},
         {"Año de acumulados: 2026", "Bimestre: Septiembre - Octubre", "Percepciones promedio: C(10)+C(12)",
          "Fecha de cambio: 01/Nov/2026", "Fecha de aviso a IMSS: 01/Nov/2026",
          "Descripción: Promedio de Percepciones Variables", "Observaciones: ", "Incluír incapacitados: No"}},
        {5,
         [](WizardRecursos &w) {
             K::fecha(w, "dReferencia", 2026, 12, 7);
             // Item 1 turns the review of differences on, sent as RevisarDiferencias S; the
             // summary shows the text of the choice instead of yes or no.
             K::radio(w, "RGRevisar", 1);
         },
         {"Fecha date=2026-12-07", "Descripcion str=Modificación de Tabulador", "Observaciones str=",
          "RevisarDiferencias bool=S", "NoIncluirIncapacitados bool=S", "Fecha2 date=2026-12-07"},
         {"Fecha de cambio: 07/Dic/2026", "Fecha de aviso a IMSS: 07/Dic/2026",
          "Revisar: Diferencias de salario diario", "Descripción: Modificación de Tabulador",
          "Observaciones: ", "Incluir incapacitados: No"}},
        {8,
         [](WizardRecursos &w) {
             K::fecha(w, "dReferencia", 2026, 12, 1);
             // The parameter takes just the code of the chosen entry, PUESTO, while the summary
             // shows code and description.
             w.control<QComboBox>("sMovimiento")->setCurrentIndex(4);
         },
         {"FechaReferencia date=2026-12-01", "TipoFecha int=0", "TipoModificacion int=0",
          "Movimiento str=PUESTO"},
         {"Fecha referencia: 01/Dic/2026", "Tipo de fecha: Fecha que aparece en Kardex",
          "Cancelar modificación: Globales", "Tipo de movimiento: PUESTO: Cambio de Puesto"}},
        {8,
         [](WizardRecursos &w) {
             K::fecha(w, "dReferencia", 2026, 12, 1);
             // Entry 9 is the general record, which has no code of its own: the code sent is the
             // one chosen in RegGenerales, and the summary gains a line for it.
             w.control<QComboBox>("sMovimiento")->setCurrentIndex(9);
             // Key and description are set together, because with an empty context there is no
             // catalogue to find the description in.
             w.control<VelaKeyLookup>("RegGenerales")
                 ->setLlaveDescripcion(QStringLiteral("CURSO"), QStringLiteral("Curso externo"));
         },
         {"FechaReferencia date=2026-12-01", "TipoFecha int=0", "TipoModificacion int=0",
          "Movimiento str=CURSO"},
         {"Fecha referencia: 01/Dic/2026", "Tipo de fecha: Fecha que aparece en Kardex",
          "Cancelar modificación: Globales", "Tipo de movimiento: Registro General",
          "Tipo de registro gral.: CURSO: Curso externo"}},
        {99,
         [](WizardRecursos &w) { K::fecha(w, "zFechaCierre", 2026, 6, 30); },
         {"UltimoCierre bool=S", "UnaFecha date=2026-06-30", "TipoModificacion int=0"},
         {"Fecha de cierre: Ultimo cierre de cada empleado", "Cancelar modificación: Globales"}},
        {69,
         [](WizardRecursos &w) {
             // Item 1 closes at a given date and not at each anniversary, so PorAniversario goes
             // as N and the date shows in the summary.
             K::radio(w, "FechaCierre", 1);
             K::fecha(w, "Fecha", 2026, 12, 31);
             // Only the days to pay get a number of their own: PagarSaldo is N with 3.5 days. The
             // other two stay on their balance, S with 0 days, and the summary says "Saldo a la
             // fecha".
             K::radio(w, "Pagar", 1);
             w.control<VelaNumero>("PagarDias")->setValue(3.5);
         },
         {"Fecha date=2026-12-31", "PorAniversario bool=N", "GozarSaldo bool=S", "PagarSaldo bool=N",
          "PrimaSaldo bool=S", "GozarDias float=0", "PagarDias float=3.5", "PrimaDias float=0",
          "Observaciones str="},
         {"Fecha cierre: 31/Dic/2026", "Cierre días por gozar: Saldo a la fecha",
          "Cierre días por pagar: 3.5", "Cierre días P.V por pagar: Saldo a la fecha", "Observaciones: "}},
        {71,
         [](WizardRecursos &w) {
             // Item 1 is a renewal, sent as Reemplazar S. The reference is kept by default, so
             // ReemplazaRef is N and RefReemplazo is empty.
             K::radio(w, "RGTipo", 1);
             K::fecha(w, "KT_FEC_FIN", 2026, 12, 2);
             w.control<VelaKeyLookup>("KT_MOT_FIN")
                 ->setLlaveDescripcion(QStringLiteral("DESG"), QStringLiteral("Desgaste"));
             // Of the four filters only the date one is on. The others go as N with empty values,
             // and the summary has no line for them.
             w.control<QCheckBox>("CBFecha")->setChecked(true);
             K::fecha(w, "FechaIni", 2026, 1, 1);
             // The same day at both ends is a valid range of one day.
             K::fecha(w, "FechaFin", 2026, 1, 1);
         },
         {"FechaDev date=2026-12-02", "Motivo str=DESG", "Reemplazar bool=S", "ReemplazaRef bool=N",
          "RefReemplazo str=", "FiltrarTool bool=N", "Tool str=", "FiltrarRef bool=N",
          "Referencia str=", "FiltrarTalla bool=N", "Talla str=", "FiltrarFecha bool=S",
          "FechaIni date=2026-01-01", "FechaFin date=2026-01-01"},
         {"Tipo: Renovación", "Fecha: 02/Dic/2026", "Motivo: DESG: Desgaste", "Conservar referencia: Sí",
          "Inicio: 01/Ene/2026", "Fin: 01/Ene/2026"}},
        {112,
         [](WizardRecursos &w) { K::fecha(w, "FechaRef", 2026, 12, 15); },
         {"Fecha date=2026-12-15"},
         {"Fecha de Referencia: 15/Dic/2026"}},
        {6,
         [](WizardRecursos &w) {
             // Filled after the wizard is shown, so these lines replace whatever the list held by
             // then. A line is a code, an equals sign and a description.
             K::eventos(w, {"ALTA=Alta de personal", "VAC=Vacaciones", "CAMB_1=Cambio de turno"});
             w.control<QListWidget>("Eventos")->item(0)->setCheckState(Qt::Checked);
             // The first and third entries are checked and the second is not. The parameter is
             // made of the codes before the equals sign, quoted and joined by a comma:
             // 'ALTA','CAMB_1'.
             w.control<QListWidget>("Eventos")->item(2)->setCheckState(Qt::Checked);
             K::fecha(w, "dReferencia", 2026, 12, 1);
             K::fecha(w, "dRegistro", 2026, 12, 5);
             w.control<QLineEdit>("sDescripcion")->setText(QStringLiteral("Eventos de diciembre"));
         },
         {"FechaReferencia date=2026-12-01", "FechaRegistro date=2026-12-05",
          "Descripcion str=Eventos de diciembre", "Observaciones memo=", "ListaEventos str='ALTA','CAMB_1'"},
         {"Fecha referencia: 01/Dic/2026", "Fecha registro: 05/Dic/2026", "Eventos: 'ALTA','CAMB_1'",
          "Descripción: Eventos de diciembre", "Observaciones: "}},
        {62,
         [](WizardRecursos &w) {
             K::fecha(w, "Fecha", 2026, 12, 10);
             w.control<VelaKeyCombo>("TipoFecha")->setValor(1);
             // Values 1 and 2 are neither control's default of 0, so the row shows that both
             // choices are really read.
             w.control<VelaKeyCombo>("TipoMovimiento")->setValor(2);
         },
         {"Fecha date=2026-12-10", "TipoFecha int=1", "TipoMovimiento int=2"},
         {"Fecha: 10/Dic/2026", "Tipo de Fecha: Fecha en que se Capturó", "Cancelar Modificación: Todas"}},
        {70,
         [](WizardRecursos &w) {
             w.control<VelaKeyLookup>("TO_CODIGO")
                 ->setLlaveDescripcion(QStringLiteral("CASCO"), QStringLiteral("Casco de seguridad"));
             K::fecha(w, "KT_FEC_INI", 2026, 12, 2);
             w.control<QLineEdit>("KT_REFEREN")->setText(QStringLiteral("A-17"));
             // The size shows in the summary by its code only, "G", while the tool above shows
             // code and description.
             w.control<VelaKeyLookup>("KT_TALLA")
                 ->setLlaveDescripcion(QStringLiteral("G"), QStringLiteral("Grande"));
             w.control<QLineEdit>("KT_COMENTA")->setText(QStringLiteral("Entrega anual"));
         },
         {"Herramienta str=CASCO", "Fecha date=2026-12-02", "Referencia str=A-17", "Talla str=G",
          "Observaciones str=Entrega anual"},
         {"Herramienta: CASCO: Casco de seguridad", "Fecha: 02/Dic/2026", "Referencia: A-17", "Talla: G",
          "Observaciones: Entrega anual"}},
        // Global leaves in calendar days (setting 305 off): no return date travels.
        {80,
         [](WizardRecursos &w) {
             K::fecha(w, "FechaIni", 2026, 12, 7);
             w.control<QSpinBox>("Dias")->setValue(3);
             // The class comes before the type, because choosing a class changes the filter of the
             // type's lookup.
             w.control<VelaKeyCombo>("Clase")->setValor(1);
             w.control<VelaKeyLookup>("TipoPermiso")
                 ->setLlaveDescripcion(QStringLiteral("PSG"), QStringLiteral("Permiso sin goce"));
             w.control<QLineEdit>("Referencia")->setText(QStringLiteral("R-12"));
             w.control<QLineEdit>("Observaciones")->setText(QString::fromUtf8("Trámite"));
             // Turned off to cover the other value: AjustarFechas goes as N and the summary says
             // "No".
             w.control<QCheckBox>("lAjustarFechas")->setChecked(false);
         },
         {"FechaIni date=2026-12-07", "Dias int=3", "Clase int=1", "TipoPermiso str=PSG",
          "Referencia str=R-12", "Observaciones str=Trámite", "AjustarFechas bool=N",
          "PermisoDiasHabiles bool=N", "EnviaFechaRegreso bool=N"},
         {"Inicio: 07/Dic/2026", "Dias: 3", "Clase: Sin Goce", "Tipo: PSG: Permiso sin goce",
          "Referencia: R-12", "Observaciones: Trámite", "¿Ajustar Fechas?: No"}},
        {110,
         [](WizardRecursos &w) {
             K::fecha(w, "Fecha", 2026, 12, 3);
             // The box makes the class count: FiltrarClase goes as S and Clase as 2. The
             // reference's box is left alone, so FiltrarRef is N, its value is empty and it has no
             // summary line.
             w.control<QCheckBox>("PorClase")->setChecked(true);
             w.control<VelaKeyCombo>("PM_CLASIFI")->setValor(2);
             w.control<QCheckBox>("PorTipo")->setChecked(true);
             w.control<VelaKeyLookup>("PM_TIPO")->setLlaveDescripcion(QStringLiteral("FJ"),
                                                                      QStringLiteral("Falta justificada"));
         },
         {"Fecha date=2026-12-03", "TipoFecha int=0", "TipoMovimiento int=0", "FiltrarClase bool=S",
          "Clase int=2", "FiltrarTipo bool=S", "Tipo str=FJ", "FiltrarRef bool=N", "Referencia str="},
         {"Fecha: 03/Dic/2026", "Tipo de fecha: Fecha que aparece en Kardex",
          "Cancelar modificación: Globales", "Clase: Falta Justificada", "Tipo: FJ: Falta justificada"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        // The events' wizard tells of its empty catalogue when shown.
        DialogScript cajas;
        cajas.answer({mrOk});
        WizardRecursos w(*definicionWizardRecursos(c.proceso), {});
        w.show();
        // The controls are set after show, so that nothing the wizard loads on opening can
        // overwrite them.
        c.prepara(w);
        K::alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        // The whole list is compared, so values the row did not touch have to be at their
        // defaults.
        EXPECT_EQ(K::propios(w.parameterList()), c.parametros);
        EXPECT_EQ(K::resumen(w), c.resumen);
    }
}

// Each check refuses the move with its message under the wizard's caption and the focus on its
// control; the value next to the refused one passes.
TEST(WizardsRecursos, checksRefuseTheMoveWithTheirMessageAndFocus)
{
    using K = WizardsRecursosKit;
    // A row leaves the values that other checks look at acceptable, so that the expected message
    // is the first one to appear. Rows without a message stand just on the good side of a limit.
    const struct
    {
        int proceso;
        std::function<void(WizardRecursos &)> prepara;
        const char *mensaje; // nullptr: the move is accepted
        // The control that must have the focus after the refusal; null in the rows that are
        // accepted.
        const char *foco;
    } casos[] = {
        {2, [](WizardRecursos &) {}, "El valor del porcentaje debe ser diferente de cero.", "rTasa"},
        {2, [](WizardRecursos &w) { w.control<VelaNumero>("rTasa")->setValue(-1); }, nullptr, nullptr},
        {2, [](WizardRecursos &w) { w.control<VelaKeyCombo>("iTipo")->setValor(0); },
         "El valor de la cantidad debe ser diferente de cero.", "rCantidad"},
        {3,
         [](WizardRecursos &w) {
             // December 2025 lies before the accumulated year 2026, so the year alone is enough to
             // refuse, whatever the period.
             K::fecha(w, "dReferencia", 2025, 12, 1);
             w.control<QSpinBox>("iYear")->setValue(2026);
         },
         "Año de acumulados debe ser menor ó igual que la fecha de registro.", "iYear"},
        {3,
         [](WizardRecursos &w) {
             K::fecha(w, "dReferencia", 2026, 3, 1);
             w.control<QSpinBox>("iYear")->setValue(2026);
             // March belongs to period 2, months 3 and 4, so period 3 of the same year is still to
             // come and is refused.
             w.control<VelaKeyCombo>("iMonth")->setValor(3);
         },
         "Bimestre de acumulados debe ser menor ó igual que la fecha de registro.", "iMonth"},
        {3,
         [](WizardRecursos &w) {
             K::fecha(w, "dReferencia", 2026, 3, 1);
             w.control<QSpinBox>("iYear")->setValue(2025);
             // Period 6 is greater than the period of March, but it belongs to the year before, so
             // the period check passes and the missing formula is what is reported.
             w.control<VelaKeyCombo>("iMonth")->setValor(6);
         },
         "La fórmula de percepciones no fué especificada.", "sFormula"},
        {3,
         [](WizardRecursos &w) {
             K::fecha(w, "dReferencia", 2026, 3, 1);
             w.control<QSpinBox>("iYear")->setValue(2026);
             // Period 2 is the one March falls in, and the limit includes it.
             w.control<VelaKeyCombo>("iMonth")->setValor(2);
             // A formula made of a line break only is not empty to this check and is accepted.
             // Compare the vacation remarks further down, where blanks count as missing.
             w.control<QPlainTextEdit>("sFormula")->setPlainText(QStringLiteral("\n"));
         },
         nullptr, nullptr},
        {8, [](WizardRecursos &w) { w.control<QComboBox>("sMovimiento")->setCurrentIndex(9); },
         "No se ha especificado el registro general de Kardex", "RegGenerales"},
        {70, [](WizardRecursos &) {}, "Debe especificarse la herramienta", "TO_CODIGO"},
        {71, [](WizardRecursos &) {}, "Debe Especificarse el Motivo de Devolución", "KT_MOT_FIN"},
        {71,
         [](WizardRecursos &w) {
             // The description is empty on purpose: the motive counts as given by its key. That
             // check passes and the filters are looked at next.
             w.control<VelaKeyLookup>("KT_MOT_FIN")->setLlaveDescripcion(QStringLiteral("DESG"), QString());
             w.control<QCheckBox>("CBReferencia")->setChecked(true);
         },
         "¡ Debe Especificarse la Referencia !", "KT_REFEREN"},
        {71,
         [](WizardRecursos &w) {
             w.control<VelaKeyLookup>("KT_MOT_FIN")->setLlaveDescripcion(QStringLiteral("DESG"), QString());
             w.control<QCheckBox>("CBFecha")->setChecked(true);
             K::fecha(w, "FechaIni", 2026, 2, 2);
             // One day before the start is the smallest error in the range; the row with equal
             // dates in the table of values passes.
             K::fecha(w, "FechaFin", 2026, 2, 1);
         },
         "¡ La Fecha Final debe ser Mayor o Igual que la Inicial !", "FechaFin"},
        {80, [](WizardRecursos &w) { w.control<QSpinBox>("Dias")->setValue(0); },
         "¡ Días de Permiso debe ser mayor que cero !", "TipoPermiso"},
        {6,
         [](WizardRecursos &w) {
             K::eventos(w, {"ALTA=Alta de personal"});
             // One event is checked, so the event check has nothing to say and only the dates are
             // wrong.
             w.control<QListWidget>("Eventos")->item(0)->setCheckState(Qt::Checked);
             K::fecha(w, "dReferencia", 2026, 12, 2);
             K::fecha(w, "dRegistro", 2026, 12, 1);
         },
         "La Fecha de Registro Debe Ser Mayor o Igual a la Fecha de Referencia", "dRegistro"},
        {6,
         [](WizardRecursos &w) {
             K::eventos(w, {"ALTA=Alta de personal", "VAC=Vacaciones"});
             K::fecha(w, "dReferencia", 2026, 12, 2);
             // Equal dates pass, which leaves the unchecked list as the reason for the refusal.
             K::fecha(w, "dRegistro", 2026, 12, 2);
         },
         "¡ No Hay Eventos Seleccionados !", "Eventos"},
        {6,
         [](WizardRecursos &w) {
             K::eventos(w, {"ALTA=Alta de personal", "VAC=Vacaciones"});
             // The same list and the same dates as in the row before, but this button checks the
             // entries; that alone turns the refusal into a move.
             w.findChild<QPushButton *>(QStringLiteral("PrendeBtn"))->click();
             K::fecha(w, "dReferencia", 2026, 12, 2);
             K::fecha(w, "dRegistro", 2026, 12, 2);
         },
         nullptr, nullptr},
        {110, [](WizardRecursos &w) { w.control<QCheckBox>("PorTipo")->setChecked(true); },
         "Debe especificarse el tipo de permiso", "PM_TIPO"},
        {110, [](WizardRecursos &w) { w.control<QCheckBox>("PorReferencia")->setChecked(true); },
         "Debe especificarse la referencia", "PM_NUMERO"},
    };
    for (const auto &c : casos) {
        // Several rows share a process number, so the expected message is added to tell them apart
        // in a failure.
        SCOPED_TRACE(std::to_string(c.proceso) + " " + (c.mensaje ? c.mensaje : "acepta"));
        // The events' wizard tells of its empty catalogue when shown; the test fills the list.
        DialogScript cajas;
        // One answer may go to the notice on showing and up to two to the checks of the move.
        cajas.answer({mrOk, mrOk, mrOk});
        WizardRecursos w(*definicionWizardRecursos(c.proceso), {});
        w.show();
        c.prepara(w);
        // Boxes shown before the click, such as the notice of the empty catalogue, are counted
        // here, so the entry at this index is the first one the move itself causes.
        const std::size_t antes = cajas.shown().size();
        w.siguiente()->click();
        if (c.mensaje == nullptr) {
            EXPECT_EQ(cajas.shown().size(), antes);
            // An accepted move ends on the filters page; staying put without a box would fail
            // here.
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
            continue;
        }
        // More than one new box is allowed: global leaves report the days and then the missing
        // type. That is also why the focus of that row is on TipoPermiso, the control of the
        // second message.
        ASSERT_GT(cajas.shown().size(), antes);
        EXPECT_EQ(cajas.shown()[antes].titulo, w.windowTitle());
        EXPECT_EQ(cajas.shown()[antes].mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        QWidget *foco = w.control(QString::fromLatin1(c.foco));
        // A lookup passes the focus to its inner key edit, so the comparison has to use that edit.
        if (auto *lookup = qobject_cast<VelaKeyLookup *>(foco)) {
            foco = lookup->editLlave();
        }
        EXPECT_EQ(w.focusWidget(), foco);
    }
    // Global leaves: both messages, one after the other, when the days and the type are missing.
    WizardRecursos w(*definicionWizardRecursos(80), {});
    w.show();
    w.control<QSpinBox>("Dias")->setValue(0);
    DialogScript cajas;
    cajas.answer({mrOk, mrOk});
    w.siguiente()->click();
    // Unlike the other members, this one does not stop at its first failed check. The order of the
    // two messages is fixed.
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("¡ Días de Permiso debe ser mayor que cero !"));
    EXPECT_EQ(cajas.shown()[1].mensaje, QString::fromUtf8("¡ No se ha especificado un tipo de Permiso !"));
}

// The enabling that follows the choices, and the dates that follow others.
TEST(WizardsRecursos, controlsFollowTheirChoices)
{
    using K = WizardsRecursosKit;
    WizardRecursos cambio(*definicionWizardRecursos(2), {});
    cambio.show();
    // The member opens on a percentage, so the rate is enabled and the amount is not.
    EXPECT_TRUE(cambio.control("rTasa")->isEnabled());
    EXPECT_FALSE(cambio.control("rCantidad")->isEnabled());
    // The label is disabled with its control, so the pair reads as one.
    EXPECT_FALSE(cambio.etiqueta("rCantidad")->isEnabled());
    cambio.control<VelaKeyCombo>("iTipo")->setValor(0);
    EXPECT_FALSE(cambio.control("rTasa")->isEnabled());
    EXPECT_TRUE(cambio.control("rCantidad")->isEnabled());
    K::fecha(cambio, "dReferencia", 2026, 5, 4);
    EXPECT_EQ(cambio.fecha("dIMSS"), DateTime::encodeDate(2026, 5, 4));
    K::fecha(cambio, "dIMSS", 2026, 5, 6);
    // The link goes one way: the date of change moves the IMSS date, but a new IMSS date leaves
    // the date of change alone.
    EXPECT_EQ(cambio.fecha("dReferencia"), DateTime::encodeDate(2026, 5, 4));
    EXPECT_TRUE(cambio.control<QCheckBox>("lIncapacitados")->isChecked());

    WizardRecursos promedio(*definicionWizardRecursos(3), {});
    promedio.show();
    auto *bimestre = promedio.findChild<QLabel *>(QStringLiteral("lbBimestre"));
    ASSERT_NE(bimestre, nullptr);
    // With 2001 the label under the period is empty, and with 2002 it appears, so these two years
    // stand on both sides of the limit.
    promedio.control<QSpinBox>("iYear")->setValue(2001);
    EXPECT_TRUE(bimestre->text().isEmpty());
    promedio.control<QSpinBox>("iYear")->setValue(2002);
    promedio.control<VelaKeyCombo>("iMonth")->setValor(4);
    EXPECT_EQ(bimestre->text(), QStringLiteral("Bimestre # 4"));
    // This member names the employee's column with its table, which the filter built from it has
    // to carry.
    EXPECT_EQ(promedio.empleadoCodigo(), QStringLiteral("COLABORA.CB_CODIGO"));

    WizardRecursos regreso(*definicionWizardRecursos(71), {});
    regreso.show();
    EXPECT_FALSE(regreso.control("RGRenovacion")->isEnabled());
    EXPECT_FALSE(regreso.control("RefReemplazo")->isEnabled());
    // The controls form a chain. Renewal enables the choice about the reference, and only the
    // choice of a new reference enables its edit, so one step alone is not enough.
    K::radio(regreso, "RGTipo", 1);
    EXPECT_TRUE(regreso.control("RGRenovacion")->isEnabled());
    EXPECT_FALSE(regreso.control("RefReemplazo")->isEnabled());
    K::radio(regreso, "RGRenovacion", 1);
    EXPECT_TRUE(regreso.control("RefReemplazo")->isEnabled());
    // The tool is a filter here and waits for its own check box, whatever the kind of return.
    EXPECT_FALSE(regreso.control("TO_CODIGO")->isEnabled());
    regreso.control<QCheckBox>("CBTool")->setChecked(true);
    EXPECT_TRUE(regreso.control("TO_CODIGO")->isEnabled());
    // The range starts at a default far in the past, so a user who sets just the end gets the
    // records up to it.
    EXPECT_EQ(regreso.fecha("FechaIni"), DateTime::encodeDate(1990, 1, 1));

    // Global leaves in calendar days: the return text is the start plus the days.
    WizardRecursos permiso(*definicionWizardRecursos(80), {});
    permiso.show();
    // Two controls hold the number of days, one for calendar days and one for working days.
    // Without the setting for working days only the first is shown.
    EXPECT_TRUE(permiso.control("Dias")->isVisibleTo(&permiso));
    EXPECT_FALSE(permiso.control("DiasHab")->isVisibleTo(&permiso));
    K::fecha(permiso, "FechaIni", 2026, 12, 7); // a Monday
    permiso.control<QSpinBox>("Dias")->setValue(3);
    // The 7th plus 3 days is the 10th, the day of return and not the last day of leave. The text
    // has a two-digit year, unlike the dates in the summary.
    EXPECT_EQ(permiso.texto("FechaFin"), QStringLiteral("10/Dic/26"));
    EXPECT_EQ(permiso.control<VelaKeyLookup>("TipoPermiso")->filtro(),
              QStringLiteral("TB_INCIDEN = 4 AND ( TB_PERMISO = -1 OR TB_PERMISO = 0 )"));
    permiso.control<VelaKeyCombo>("Clase")->setValor(1);
    // The second value of the filter is the chosen class, 0 before and 1 now; types with -1 are
    // offered for both.
    EXPECT_EQ(permiso.control<VelaKeyLookup>("TipoPermiso")->filtro(),
              QStringLiteral("TB_INCIDEN = 4 AND ( TB_PERMISO = -1 OR TB_PERMISO = 1 )"));
}

// Global vacations: the kind chooses its parameters page, back returns to it, and each kind sends
// its own parameters (the other kind's stay in the list from an earlier pass).
TEST(WizardsRecursos, globalVacationsJumpToThePageOfTheirKind)
{
    using K = WizardsRecursosKit;
    WizardRecursos w(*definicionWizardRecursos(4), {});
    w.show();
    EXPECT_EQ(w.texto("ObservacionesSaldadas"), QStringLiteral("Vacaciones No Tomadas"));
    EXPECT_EQ(w.entero("VencimientoMonths"), 12);
    // The text splits the months into years and rest: 12 is 1 and 0, and below 30 is 2 x 12 + 6.
    EXPECT_EQ(w.texto("lblAniosMeses"), QString::fromUtf8("1 año(s) 0 mes(es)"));
    // Set on the first page and looked at again at the end, where it has to travel as
    // VencimientoMonths int=30.
    w.control<VelaNumero>("VencimientoMonths")->setValue(30);
    EXPECT_EQ(w.texto("lblAniosMeses"), QString::fromUtf8("2 año(s) 6 mes(es)"));
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.pagina(1));
    // A start after the return is refused; equal dates pass.
    K::fecha(w, "FechaInicial", 2026, 12, 10);
    // The return is put one day before the start, the smallest range that has to be refused.
    K::fecha(w, "FechaFinal", 2026, 12, 9);
    {
        // The script lives in its own block, so its list of boxes starts empty and it is gone
        // before the next one is created.
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("La fecha de inicio debe de ser menor ó igual a la de fecha de regreso"));
        // The focus goes to the start date, although the return was the last one changed.
        EXPECT_EQ(w.focusWidget(), w.control("FechaInicial"));
    }
    K::fecha(w, "FechaFinal", 2026, 12, 10);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.anterior()->click();
    // Back from the filters has to land on the page that was used. For this kind it is page 1,
    // although page 2 stands between them.
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.pagina(1));
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    // The other kind: the next move goes straight to page 2 and page 1 is passed over.
    K::radio(w, "RBProceso", 1);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.pagina(2));
    // Blanks alone count as no remarks, so the text is trimmed before it is judged.
    w.control<QPlainTextEdit>("ObservacionesSaldadas")->setPlainText(QStringLiteral("  "));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("Deben especificarse las observaciones de saldar vacaciones"));
    }
    w.control<QPlainTextEdit>("ObservacionesSaldadas")->setPlainText(QStringLiteral("Saldo 2026"));
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.pagina(2));
    // Two moves from page 2: to the filters and then to the summary.
    w.siguiente()->click();
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const QStringList p = K::propios(w.parameterList());
    ASSERT_FALSE(p.isEmpty());
    // The kind is the first parameter after the filters; N is the settling of vacations not taken.
    EXPECT_EQ(p.front(), QStringLiteral("ProcesoVaca bool=N"));
    // Single entries are looked for instead of the full list, because the earlier pass may have
    // left parameters of the other kind in it.
    EXPECT_TRUE(p.contains(QStringLiteral("VencimientoMonths int=30")));
    EXPECT_TRUE(p.contains(QStringLiteral("Observaciones str=Saldo 2026")));
    const QStringList r = K::resumen(w);
    // Guards the fixed indexes used below.
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r[0], QStringLiteral("Tipo de proceso: Saldar vacaciones no tomadas"));
    EXPECT_EQ(r[2], QStringLiteral("Meses de vencimiento: 30"));
}

// Several selected rows are taken out at once; the grid keeps its columns, and Revertir brings
// the rows back one change at a time.
TEST(WizardsRecursos, theVerificationGridTakesOutSeveralRowsAndKeepsItsColumns)
{
    // An in-memory data set takes the place of the list the server would send, with six rows coded
    // 1 to 6.
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 40});
    // This field gets no entry in the column list below, so it has to be in the data and stay out
    // of the grid.
    ds.addFieldDef({QStringLiteral("CB_NIVEL1"), FieldType::String, 6});
    ds.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
    ds.createDataSet();
    for (int i = 1; i <= 6; ++i) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(i);
        ds.field(QStringLiteral("PRETTYNAME")).setAsString(QString::fromUtf8("Núñez Peña, José %1").arg(i));
        ds.field(QStringLiteral("CB_NIVEL1")).setAsString(QStringLiteral("N%1").arg(i));
        ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(300 + i);
        ds.post();
    }
    // Makes the six rows the starting point. Otherwise the insertions would count as changes too,
    // and the count of 3 below would not hold.
    ds.mergeChangeLog();
    const std::vector<ColumnaGridWizard> columnas = {
        {"CB_CODIGO", "Código"},
        {"PRETTYNAME", "Nombre"},
        {"CB_SALARIO", "Salario Actual", FormatoColumna::Moneda}};
    std::unique_ptr<BasicoGridSelect> grid =
        creaGridRecursos("Seleccione Los Empleados Deseados", columnas, {});
    grid->setDataset(&ds);
    grid->show();
    // Reads the titles of the columns that are not hidden, in model order. It is called before,
    // between and after the changes, to see that they leave the columns as they were.
    const auto visibles = [&] {
        QStringList titulos;
        for (int c = 0; c < grid->grid()->model()->columnCount(); ++c) {
            if (!grid->grid()->isColumnHidden(c)) {
                titulos << grid->grid()->model()->headerData(c, Qt::Horizontal).toString();
            }
        }
        return titulos;
    };
    const QStringList antes = visibles();
    EXPECT_EQ(antes, (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nombre"),
                                  QStringLiteral("Salario Actual")}));
    QAbstractItemModel *m = grid->grid()->model();
    // The grid marks its current row; the user's own choice replaces it.
    grid->grid()->clearSelection();
    // Rows are counted from 0, so 1, 3 and 4 are the codes 2, 4 and 5. They are not all adjacent:
    // taking one out shifts the rows after it, and a grid that kept using the old numbers would
    // remove the wrong ones.
    for (const int renglon : {1, 3, 4}) {
        // Select without Clear adds to the selection, so after the loop the three rows are
        // selected together.
        grid->grid()->selectionModel()->select(m->index(renglon, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    grid->excluir()->click();
    QStringList quedan;
    // Walks the data set and not the grid, to show that the rows are really gone from the data: 1,
    // 3 and 6 stay.
    for (ds.first(); !ds.eof(); ds.next()) {
        quedan << ds.field(QStringLiteral("CB_CODIGO")).asString();
    }
    EXPECT_EQ(quedan, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6")}));
    EXPECT_EQ(m->rowCount(), 3);
    // A row taken out is one change in the log, and that log is what Revertir works from.
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(visibles(), antes);
    // No row is left selected, so pressing the button again would not act on leftovers of the
    // first choice.
    EXPECT_TRUE(grid->grid()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(grid->revertir()->isEnabled());
    grid->revertir()->click();
    // One press brings back one row, from 3 to 4, and not all three.
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(visibles(), antes);
    // Detaches the data set while both objects are still alive.
    grid->setDataset(nullptr);
}

// The event grid shows the fixed columns, then only those of the flags some row uses.
TEST(EmpEventosGridSelect, showsOnlyTheColumnsOfTheFlagsInUse)
{
    const struct
    {
        const char *caso;
        // The fields a case adds to the four fixed ones, in the order in which they are defined in
        // the data set.
        std::vector<std::pair<const char *, FieldType>> campos;
        // A row holds the number, the name and then one value for each added field. It has to have
        // exactly two values more than campos, since the loop reads it at i + 2.
        std::vector<std::vector<QVariant>> filas;
        // The expected order is the grid's and not that of the data: in the last case TV_SALARIO
        // comes before TV_KARDEX, although its field is defined after it.
        QStringList columnas;
    } casos[] = {
        {"sin banderas", {}, {{1, "A"}}, {"CB_CODIGO", "PRETTYNAME", "EV_CODIGO", "TV_FECHA"}},
        {"bandera sin uso",
         {{"TV_CAMBSAL", FieldType::String}, {"TV_SALARIO", FieldType::Float}},
         {{1, "A", "N", 100.0}},
         {"CB_CODIGO", "PRETTYNAME", "EV_CODIGO", "TV_FECHA"}},
        {"solo cambio de campo",
         {{"TV_CAMBSAL", FieldType::String},
          {"TV_CAMPO", FieldType::String},
          {"TV_VALOR", FieldType::String}},
         {{1, "A", "N", "", ""}, {2, "B", "N", "CB_TURNO", "T2"}},
         {"CB_CODIGO", "PRETTYNAME", "EV_CODIGO", "TV_FECHA", "TV_CAMPO", "TV_VALOR"}},
        {"salario y kardex",
         {{"TV_KARDEX", FieldType::String},
          {"TV_MONTO", FieldType::Float},
          {"TV_CAMBSAL", FieldType::String},
          {"TV_SALARIO", FieldType::Float}},
         {{1, "A", "", 0.0, "S", 250.5}, {2, "B", "PRIMA", 10.0, "N", 300.0}},
         {"CB_CODIGO", "PRETTYNAME", "EV_CODIGO", "TV_FECHA", "TV_SALARIO", "TV_KARDEX", "TV_MONTO"}},
    };
    // A flag counts when some row uses it. With "N" in TV_CAMBSAL the salary stays hidden even
    // though it holds 100, while one row with "S" shows it. A single TV_CAMPO or TV_KARDEX that is
    // not empty brings its column and the one for its value or amount.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 40});
        ds.addFieldDef({QStringLiteral("EV_CODIGO"), FieldType::String, 6});
        // The event code and the date are defined but left empty, and their columns show all the
        // same: the fixed ones do not depend on the data.
        ds.addFieldDef({QStringLiteral("TV_FECHA"), FieldType::Date});
        for (const auto &[nombre, tipo] : c.campos) {
            // Text fields need a size, here 20; for the other kinds it is 0.
            ds.addFieldDef({QLatin1String(nombre), tipo, tipo == FieldType::String ? 20 : 0});
        }
        ds.createDataSet();
        for (const std::vector<QVariant> &fila : c.filas) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(fila[0].toInt());
            ds.field(QStringLiteral("PRETTYNAME")).setAsString(fila[1].toString());
            for (std::size_t i = 0; i < c.campos.size(); ++i) {
                Field &f = ds.field(QLatin1String(c.campos[i].first));
                // Only amounts and texts appear in the table, so whatever is not Float is written
                // as text.
                if (c.campos[i].second == FieldType::Float) {
                    f.setAsFloat(fila[i + 2].toDouble());
                } else {
                    f.setAsString(fila[i + 2].toString());
                }
            }
            ds.post();
        }
        // The rows become the starting state, without pending changes, as in a list that has just
        // arrived.
        ds.mergeChangeLog();
        ds.first();
        EmpEventosGridSelect grid;
        grid.setDataset(&ds);
        grid.show();
        EXPECT_EQ(grid.columnasVisibles(), c.columnas);
        if (QString::fromLatin1(c.caso) == QLatin1String("salario y kardex")) {
            // The salary shows only in the row that changes it.
            int columna = -1;
            // The column is found by its field name among all columns, hidden ones included,
            // because the model's index counts those too.
            for (int i = 0; i < grid.grid()->model()->columnCount(); ++i) {
                if (grid.grid()->tableModel()->fieldAt(i)->fieldName() == QLatin1String("TV_SALARIO")) {
                    columna = i;
                }
            }
            ASSERT_GE(columna, 0);
            // The first row has "S" and shows its salary with two decimals. The second has "N", so
            // its 300 stays in the data but is not shown.
            EXPECT_EQ(grid.grid()->model()->index(0, columna).data().toString(), QStringLiteral("250.50"));
            EXPECT_TRUE(grid.grid()->model()->index(1, columna).data().toString().isEmpty());
        }
        testing::capturaSiSePide(&grid, QStringLiteral("emp_eventos_grid_%1").arg(c.filas.size()));
        grid.setDataset(nullptr);
    }
}

// The road of a member against the stand-in server: the filter, the verification list with the
// member's columns, the exclusions, the summary's note on the verified list, the run and its log.
class WizardsRecursosEndToEndTest : public EndToEndTest
{
protected:
    // Builds the process modules for the ordinary user, number 2, and gathers them in contexto,
    // which is what the wizards receive.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Takes the place of the result dialog: a finished run is added to mostrados and no form
        // opens that would need an answer.
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &, bool) {
            mostrados.push_back(info);
            return 0;
        });
        // The launcher is built on *dm and does not own it, so it has to go first, as TearDown
        // does.
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm);
        // contexto has plain pointers to objects the fixture owns. When dm or arrancadores is
        // replaced, these have to be set again.
        contexto.procesos = dm.get();
        contexto.arrancadores = arrancadores.get();
    }
    void TearDown() override
    {
        // The launcher goes before the modules it refers to, and the server after both.
        arrancadores.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    int empleados() { return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt(); }
    // The employee numbers that exist in the range, both ends included, in rising order. Gaps in
    // the demo data are simply absent, so tests compare with this and not with the range.
    std::vector<int> numerosEntre(int desde, int hasta)
    {
        std::vector<int> numeros;
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_CODIGO BETWEEN ? AND ? "
                                             "ORDER BY CB_CODIGO"),
                              {desde, hasta});
        while (q.next()) {
            numeros.push_back(q.value(0).toInt());
        }
        return numeros;
    }
    // The text of the run's log: the parameters and the list that came.
    QString bitacora(const ProcessInfo &info)
    {
        // Reads the record straight from the server's storage, by the folio of the run.
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        const std::optional<ProcesoRegistro> registro = recorder.lee(info.folio());
        // A run without a record or without messages gives an empty text, so the caller's contains
        // checks fail instead of reading a missing entry.
        if (!registro || registro->mensajes.empty()) {
            return {};
        }
        return registro->mensajes.front().texto;
    }
    void espera()
    {
        // Waits for both signs: no process active and a result delivered. The result list is not
        // emptied between runs, so this serves the first run of a test only. A failed ASSERT
        // leaves just this helper, which is why callers check the number of results again.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return dm->procesosActivos() == 0 && !mostrados.empty(); }, 60'000));
    }

    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    ContextoWizardRecursos contexto;
    std::vector<ProcessInfo> mostrados;
};

// A raise of 10 percent for employees 1 to 6: one is taken out in the verification list, the range
// is changed afterwards, and the run still goes with the verified list.
TEST_F(WizardsRecursosEndToEndTest, salaryChangeVerifiesExcludesAndRunsWithTheVerifiedList)
{
    using K = WizardsRecursosKit;
    // The rights are given before the user signs in, so the session starts with them.
    appserverTestDerechosProcesos(*server);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const std::vector<int> esperados = numerosEntre(1, 6);
    // With three or more employees the list is not empty once one is excluded, and the count in
    // the note is telling.
    ASSERT_GE(esperados.size(), 3u);

    WizardRecursos w(*definicionWizardRecursos(2), contexto);
    w.show();
    w.control<VelaNumero>("rTasa")->setValue(10);
    // The date of the movements the run writes (the test's context has no default date).
    w.control<VelaFecha>("dReferencia")->setValue(DateTime::encodeDate(2026, 3, 2));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    // The list edit takes no SQL.
    w.rbLista()->click();
    // Typed key by key, so that the edit's own filter sees the characters; setText might go round
    // it. Digits and blanks stay and the rest is dropped, so the two blanks around OR end up
    // together: "1  11".
    QTest::keyClicks(w.eLista(), QStringLiteral("1) OR (1=1"));
    EXPECT_EQ(w.eLista()->text(), QStringLiteral("1  11"));
    // The range replaces the list as the kind of filter, so the text typed above has no part in
    // what follows.
    w.rbRango()->click();
    w.eInicial()->setText(QStringLiteral("1"));
    w.eFinal()->setText(QStringLiteral("6"));

    QStringList vistos;
    QStringList titulos;
    QString salarios;
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            EXPECT_EQ(grid.windowTitle(), QStringLiteral("Seleccione Los Empleados Deseados"));
            QAbstractItemModel *m = grid.grid()->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (!grid.grid()->isColumnHidden(c)) {
                    titulos << m->headerData(c, Qt::Horizontal).toString();
                }
            }
            for (int r = 0; r < m->rowCount(); ++r) {
                vistos << m->index(r, 0).data().toString();
            }
            // Columns 2 and 3 of the first row, the current and the new salary, kept as one text
            // and checked after the list is closed.
            salarios = m->index(0, 2).data().toString() + u'|' + m->index(0, 3).data().toString();
            testing::capturaSiSePide(&grid, QStringLiteral("wizard_cambio_salario_verificacion"));
            // The first employee is taken out. An exclusion is what makes the list count as
            // verified; the next test closes the same kind of list without one.
            grid.grid()->selectionModel()->select(m->index(0, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
            grid.excluir()->click();
            grid.ok()->click();
        });
        // Shows the list modally, so the checks below run after the scripted answer has closed it.
        w.seleccionar()->click();
    }
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nombre"),
                                    QStringLiteral("Salario Actual"), QStringLiteral("Salario Nuevo")}));
    QStringList esperadosTexto;
    for (const int n : esperados) {
        esperadosTexto << QString::number(n);
    }
    EXPECT_EQ(vistos, esperadosTexto);
    // A leading bar would mean that the first cell, the current salary, was empty.
    EXPECT_FALSE(salarios.startsWith(u'|')) << salarios.toStdString();
    EXPECT_TRUE(w.verificacion());
    // The list as it stands after the exclusion; this is the data the run will send.
    ClientDataSet &lista = dm->cdsDataSet();
    for (lista.first(); !lista.eof(); lista.next()) {
        // The raise is rounded to cents: 301.37 x 110 is 33150.7, rounded to 33151, which gives
        // 331.51. The tolerance of 0.011 lets the server round the other way by one cent.
        EXPECT_NEAR(lista.field(QStringLiteral("NUEVO_SAL")).asFloat(),
                    std::round(lista.field(QStringLiteral("CB_SALARIO")).asFloat() * 110.0) / 100.0, 0.011);
    }

    // The summary tells that the verified list goes, and warns once the filter changed.
    K::alResumen(w);
    // One less than the employees in the range, because of the exclusion.
    const QString nota =
        QString::fromUtf8("Se enviará la lista verificada de %1 empleado(s).").arg(esperados.size() - 1);
    EXPECT_EQ(w.avisoLista()->text(), nota);
    EXPECT_TRUE(w.avisoLista()->isVisibleTo(&w));
    w.anterior()->click();
    // Widens the range after the list was verified. The list is not asked for again, so the
    // summary keeps its note and adds the warning.
    w.eFinal()->setText(QStringLiteral("9"));
    w.siguiente()->click();
    EXPECT_TRUE(w.filtrosCambiados());
    EXPECT_TRUE(w.avisoLista()->text().startsWith(nota));
    EXPECT_TRUE(w.avisoLista()->text().contains(QStringLiteral("Los filtros cambiaron")));
    testing::capturaSiSePide(&w, QStringLiteral("wizard_cambio_salario_resumen"));

    w.ejecutar()->click();
    // True as soon as the run has been started; its end is what espera waits for.
    EXPECT_TRUE(w.wizard().ejecutado());
    espera();
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0].proceso(), 2);
    EXPECT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
    const QString log = bitacora(mostrados[0]);
    // The operation ends in Lista: with a verified list the run goes by that list and not by the
    // filter. The line break in the text makes sure that the name ends there.
    EXPECT_TRUE(log.contains(QString::fromUtf8("Operación: recursos/CambioSalarioLista\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Tasa=10"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TipoAumento=1"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("bytes)"))) << log.toStdString();
}

// One wizard goes through an empty list, a failed list and a list closed without changes, and is
// then run on its filter alone. A second wizard in between covers a start that fails.
TEST_F(WizardsRecursosEndToEndTest, filterRoadEmptyFailedAndUnexcludedListsAndAFailedStart)
{
    appserverTestDerechosProcesos(*server);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const int antes = empleados();
    WizardRecursos w(*definicionWizardRecursos(112), contexto);
    w.show();
    w.siguiente()->click();

    // An empty list: its box, not verified.
    w.rbRango()->click();
    // Numbers beyond those of the demo employees, so the list call succeeds and returns nothing.
    w.eInicial()->setText(QStringLiteral("900000"));
    w.eFinal()->setText(QStringLiteral("900001"));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        w.seleccionar()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("La Lista A Verificar Está Vacía"));
    }
    EXPECT_FALSE(w.verificacion());

    // A formula outside the server's grammar: the list call fails, nothing verified, nothing changed.
    w.rbTodos()->click();
    w.sFiltro()->setPlainText(QStringLiteral("1=1; DELETE FROM EMPLEADO"));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        w.seleccionar()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        // The message names the server operation, which shows that the failure came from the list
        // call.
        EXPECT_TRUE(cajas.shown()[0].mensaje.contains(QStringLiteral("RecalculaSaldosVacaGetLista")))
            << cajas.shown()[0].mensaje.toStdString();
    }
    EXPECT_FALSE(w.verificacion());
    // The count is the same as at the start: the second statement in the formula was not executed.
    EXPECT_EQ(empleados(), antes);

    // A condition over known columns: the list runs; closing it without exclusions verifies nothing.
    w.sFiltro()->setPlainText(QStringLiteral("CB_ACTIVO = 'S'"));
    int renglones = 0;
    {
        ModalScript script;
        script.answer([&renglones](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            renglones = grid.grid()->model()->rowCount();
            for (int c = 0; c < grid.grid()->model()->columnCount(); ++c) {
                // No visible column may be titled with a bare field name: a field the member gives
                // no caption has to be hidden.
                if (!grid.grid()->isColumnHidden(c)) {
                    EXPECT_NE(grid.grid()->model()->headerData(c, Qt::Horizontal).toString(),
                              QStringLiteral("CB_FEC_ING"));
                }
            }
            grid.ok()->click();
        });
        w.seleccionar()->click();
    }
    EXPECT_GT(renglones, 0);
    // Closing with OK and nothing excluded is not a verification, so the run below still goes by
    // the filter.
    EXPECT_FALSE(w.verificacion());

    // A failed start: the error, the wizard stays on its summary.
    ContextoWizardRecursos sinArrancador = contexto;
    // A copy of the context without a launcher. The original is untouched, so the first wizard can
    // still run.
    sinArrancador.arrancadores = nullptr;
    WizardRecursos falla(*definicionWizardRecursos(112), sinArrancador);
    falla.show();
    WizardsRecursosKit::alResumen(falla);
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        falla.ejecutar()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_TRUE(cajas.shown()[0].mensaje.contains(QStringLiteral("Error al ejecutar wizard")))
            << cajas.shown()[0].mensaje.toStdString();
    }
    // The wizard did not count the failed start as done and stays open, so the user can try again
    // or leave.
    EXPECT_FALSE(falla.wizard().ejecutado());
    EXPECT_TRUE(falla.isVisible());

    // The run on the filter: no list travels.
    WizardsRecursosKit::alResumen(w);
    // No list was verified, so the summary has no note about one.
    EXPECT_FALSE(w.avisoLista()->isVisibleTo(&w));
    w.ejecutar()->click();
    espera();
    // A single result: the wizard that failed to start left none behind.
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
    const QString log = bitacora(mostrados[0]);
    EXPECT_TRUE(log.contains(QStringLiteral("Filtro=CB_ACTIVO = 'S'"))) << log.toStdString();
    // Without the ending Lista: the server picks the employees itself from the filter that the log
    // also shows.
    EXPECT_TRUE(log.contains(QString::fromUtf8("Operación: recursos/RecalculaSaldosVaca\n")))
        << log.toStdString();
}

// Follows setting 2010, the formula of the averages: the wizard loads it on opening, leaves it
// alone on cancel and writes it back after a run.
TEST_F(WizardsRecursosEndToEndTest, defaultsLoadOnOpenAndGoBackOnlyAfterARun)
{
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const OleVariant empresa = demoAdmin();
    // This test acts as the administrator, so the modules that SetUp made for the ordinary user
    // are replaced.
    dm = std::make_unique<DmProcesos>(
        [] { return ContextoProceso::de(demoAdmin(), 1, QStringLiteral("PC-E2E")); });
    dm->setMuestraResultado([this](const ProcessInfo &info, const QString &, bool) {
        mostrados.push_back(info);
        return 0;
    });
    arrancadores = std::make_unique<ArrancadoresProcesos>(*dm);
    // The pointers are set again, since those from SetUp refer to objects that have been replaced.
    contexto.procesos = dm.get();
    contexto.arrancadores = arrancadores.get();
    DmGlobal global(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
    global.conectar();
    // Stores the known formula C(1) first, so the test does not depend on what the demo data has
    // there. The parameter's name is the number of the setting.
    global.descargar(
        [] {
            VelaParams p;
            p.addString(QStringLiteral("2010"), QStringLiteral("C(1)"));
            return p;
        }(),
        false);
    contexto.global = &global;
    // Reads with a new DmGlobal on every call, so the value comes from the server and not from
    // what the wizard's own module still holds.
    const auto guardado = [&empresa] {
        DmGlobal otra(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
        otra.conectar();
        return otra.getGlobalString(2010);
    };

    // Cancel: the changed formula is not kept and nothing starts.
    {
        WizardRecursos w(*definicionWizardRecursos(3), contexto);
        w.show();
        EXPECT_EQ(w.texto("sFormula"), QStringLiteral("C(1)"));
        w.control<QPlainTextEdit>("sFormula")->setPlainText(QStringLiteral("C(2)"));
        DialogScript cajas;
        // The answers to the boxes that leaving may show, both yes.
        cajas.answer({mrYes, mrYes});
        w.salir()->click();
        EXPECT_FALSE(w.wizard().ejecutado());
    }
    // The edit to C(2) was dropped with the wizard, and nothing was started that could have saved
    // it.
    EXPECT_EQ(guardado(), QStringLiteral("C(1)"));
    EXPECT_EQ(dm->procesosActivos(), 0);
    EXPECT_TRUE(mostrados.empty());

    // A run: the formula goes back.
    WizardRecursos w(*definicionWizardRecursos(3), contexto);
    w.show();
    EXPECT_EQ(w.texto("sFormula"), QStringLiteral("C(1)"));
    // A year well before the date of change passes the check on year and period, whatever period
    // the control shows.
    w.control<QSpinBox>("iYear")->setValue(2000);
    WizardsRecursosKit::fecha(w, "dReferencia", 2026, 1, 1);
    w.control<QPlainTextEdit>("sFormula")->setPlainText(QStringLiteral("C(3)+C(4)"));
    WizardsRecursosKit::alResumen(w);
    w.ejecutar()->click();
    ASSERT_TRUE(w.wizard().ejecutado());
    espera();
    // The formula that was run is now the stored one, and the next wizard would open with it.
    EXPECT_EQ(guardado(), QStringLiteral("C(3)+C(4)"));
}

// What reaches the stand-in straight, past the client's edits, is refused with an error and
// changes nothing; without the process's right the list and the run are refused.
class WizardsRecursosServidorTest : public AppserverModuleTest
{
protected:
    // Posts an operation with a company and parameters of the caller's choice. No wizard is
    // involved, so what is refused here is refused by the server.
    static AppserverTestReply llama(AppserverModuleClient &client, const char *operacion,
                                    const OleVariant &empresa, const VelaParams &parametros)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), parametros.varValues(), true);
        return client.post(ServerModule::Recursos, operacion, request);
    }
    // The name of a table cannot be a bound value in SQL, so it is put into the text; the callers
    // pass literals only.
    int cuenta(const char *tabla)
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)))
            .toInt();
    }
};

TEST_F(WizardsRecursosServidorTest, craftedFiltersAndListsAreRefusedAndRightsChecked)
{
    auto admin = this->admin();
    // A row sends a single parameter to one operation. The list call, the run and the events' run
    // are covered, since the same parameter can reach the server by more than one of them.
    const struct
    {
        const char *operacion;
        const char *nombre;
        const char *valor;
    } casos[] = {
        {"CambioSalarioGetLista", "RangoLista", "(@TABLA.CB_CODIGO in ( 1 )) OR (1=1)"},
        {"CambioSalarioGetLista", "RangoLista", "(CB_CODIGO>= 1); DROP TABLE EMPLEADO"},
        {"CambioSalarioGetLista", "Filtro", "1=1; DELETE FROM EMPLEADO"},
        {"CambioSalarioGetLista", "Condicion", "CB_CODIGO IN (SELECT US_CODIGO FROM USUARIO)"},
        {"CambioSalario", "Filtro", "CB_SALARIO > 0 -- "},
        {"CambioSalario", "RangoLista", "(@TABLA.CB_CODIGO>= 1 OR 1=1)"},
        {"Eventos", "ListaEventos", "'A1'); DELETE FROM EMPLEADO; --"},
        {"Eventos", "ListaEventos", "'A1',B2"},
    };
    // Both counts are taken before the loop and compared after it, so a change by any one of the
    // rows would show.
    const int empleadosAntes = cuenta("EMPLEADO");
    const int procesosAntes = cuenta("PROCESO");
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.operacion) + " " + c.valor);
        VelaParams p;
        p.addString(QLatin1String(c.nombre), QString::fromUtf8(c.valor));
        const AppserverTestReply r = llama(*admin, c.operacion, demoAdmin(), p);
        EXPECT_TRUE(r.error()) << r.body.constData();
        // The message has to name the parameter. Any other failure, such as a missing value, would
        // also be an error but would not prove that this text was refused.
        EXPECT_TRUE(r.message().contains(QLatin1String(c.nombre))) << r.message().toStdString();
    }
    EXPECT_EQ(cuenta("EMPLEADO"), empleadosAntes);
    // A refused run is not even recorded as a process.
    EXPECT_EQ(cuenta("PROCESO"), procesosAntes);

    // The client's own shapes pass: a range, a list, an event list.
    const struct
    {
        const char *nombre;
        const char *valor;
    } validos[] = {
        {"RangoLista", "(@TABLA.CB_CODIGO>= 1) AND (@TABLA.CB_CODIGO<= 6)"},
        {"RangoLista", "(COLABORA.CB_CODIGO in ( 1,2, 3 ))"},
        {"RangoLista", "(@TABLA.CB_CODIGO<= 4)"},
        {"Condicion", "CB_ACTIVO = 'S'"},
    };
    // The column may carry @TABLA or the table's name, and the blanks inside a list may vary.
    // These go to the list call, which starts no run.
    for (const auto &v : validos) {
        SCOPED_TRACE(v.valor);
        VelaParams p;
        p.addString(QLatin1String(v.nombre), QString::fromLatin1(v.valor));
        const AppserverTestReply r = llama(*admin, "CambioSalarioGetLista", demoAdmin(), p);
        EXPECT_FALSE(r.error()) << r.body.constData();
    }
    VelaParams eventos;
    eventos.addString(QStringLiteral("ListaEventos"), QStringLiteral("'ALTA','CAMB_1'"));
    // An events run needs its registration date, so this request carries one beside the list.
    eventos.addDate(QStringLiteral("FechaRegistro"), DateTime::encodeDate(2026, 3, 2));
    EXPECT_FALSE(llama(*admin, "Eventos", demoAdmin(), eventos).error());

    // Without the right: the list and the run are refused and nothing is recorded.
    auto usuario = this->usuario();
    // Counted again, because the accepted events run above may have added a process.
    const int procesos = cuenta("PROCESO");
    for (const char *operacion : {"CambioSalarioGetLista", "CambioSalario", "RecalculaSaldosVacaGetLista"}) {
        SCOPED_TRACE(operacion);
        // The parameters are empty, so there is nothing in them to refuse and the error has to
        // come from the missing right.
        const AppserverTestReply r = llama(*usuario, operacion, demoUsuario(), VelaParams());
        EXPECT_TRUE(r.error()) << r.body.constData();
        EXPECT_TRUE(r.message().startsWith(QStringLiteral("No tiene derecho"))) << r.message().toStdString();
    }
    EXPECT_EQ(cuenta("PROCESO"), procesos);
}

// A transfer goes only to another company that the user may open: not to the open company's own
// database, not to a company without access; the target is resolved by its code.
TEST_F(WizardsRecursosServidorTest, transferRefusesTheOpenCompanyAndCompaniesWithoutAccess)
{
    appserverTestDerechosProcesos(*server);
    // Both companies exist on the server, but the line with asignaDerecho gives user 2 a right in
    // OTRA only. AJENA thus tells a missing right from a missing company.
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra Empresa"));
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("AJENA"), QStringLiteral("Empresa Ajena"));
    server->rights().asignaDerecho(2, QStringLiteral("OTRA"), 1, 1);
    auto usuario = this->usuario();
    VelaParams p;
    p.addInteger(QStringLiteral("EmpleadoSource"), 1);
    p.addInteger(QStringLiteral("EmpleadoTarget"), 501);
    // The origin is the same in all requests, the user's own open company; only the target
    // changes. The operation belongs to DCalcNomina and not to the Recursos module of the other
    // tests.
    const auto transfiere = [&](const OleVariant &destino) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        oleVariantToJson(request.addMember(QLatin1String("EmpresaDestino")), destino, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return usuario->post(ServerModule::DCalcNomina, "Transferencia", request);
    };
    const int antes = cuenta("PROCESO");
    // The targets are, in turn, the origin itself, a company without access, a code that does not
    // exist, an allowed company under another user's number, and a plain text where a company
    // record is due. The second and third give the same message.
    const struct
    {
        const char *caso;
        OleVariant destino;
        const char *mensaje;
    } rechazos[] = {
        {"la empresa abierta", demoUsuario(), "base de datos de la empresa abierta"},
        {"sin acceso", appserverTestEmpresa(QStringLiteral("AJENA"), 2, 2), "No tiene acceso"},
        {"inexistente", appserverTestEmpresa(QStringLiteral("NOHAY"), 2, 2), "No tiene acceso"},
        {"de otro usuario", appserverTestEmpresa(QStringLiteral("OTRA"), 1, 1), "no corresponde"},
        {"sin registro", OleVariant(QStringLiteral("C:\\Datos\\OTRA.db")), "no es válido"},
    };
    for (const auto &r : rechazos) {
        SCOPED_TRACE(r.caso);
        const AppserverTestReply reply = transfiere(r.destino);
        EXPECT_TRUE(reply.error()) << reply.body.constData();
        EXPECT_TRUE(reply.message().contains(QString::fromUtf8(r.mensaje))) << reply.message().toStdString();
    }
    // None of the refused requests was recorded as a process.
    EXPECT_EQ(cuenta("PROCESO"), antes);
    // OTRA again, now with the user's own number. It differs from the fourth row only in that, so
    // the number and not the company was the reason there.
    const AppserverTestReply bien = transfiere(appserverTestEmpresa(QStringLiteral("OTRA"), 2, 2));
    EXPECT_FALSE(bien.error()) << bien.body.constData();
    // The accepted transfer is recorded exactly once.
    EXPECT_EQ(cuenta("PROCESO"), antes + 1);
}

} // namespace cardo
