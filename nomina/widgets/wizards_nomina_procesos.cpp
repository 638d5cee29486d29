/*
 * Implements three payroll wizards (receipt numbering, accumulations and calculation trace) and
 * the factory that opens the wizard for a process number. Each constructor lays out pages and
 * connects buttons, showEvent loads the defaults, a before-move check tests the page being left,
 * and cargaParametros copies the controls into parameterList() for the process and descripciones()
 * as readable labels. A flag fixed at construction lets one class serve two related processes. The
 * data sets arrive through the context as pointers that may be null, and looking up a row moves
 * their shared cursor, so reads must directly follow the lookup.
 */
#include "nomina/widgets/wizards_nomina.h"

#include "foundation/client_tools.h"
#include "process/arrancadores_procesos.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/text_utils.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/dm_cliente.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/busqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <memory>

namespace cardo {

namespace {

// Texts of the receipt numbering wizards.
const char *const kWizFolCaption = "Foliar Recibos";
const char *const kWizFolTitulo = "Foliar recibos";
const char *const kWizFolDescripcion = " Proceso que enumera los recibos o cheques de un grupo de empleados.";
const char *const kWizFolTitulo2 = " Parámetros";
const char *const kWizFolDescripcion2 = " Complete los parámetros para indicar la información del proceso.";
const char *const kWizFolAdvertencia =
    "Al aplicar el proceso se enumerarán los recibos o cheques de un grupo de empleados.";
const char *const kWizFolFueraDeRango = "El Número De Folio Debe Estar Entre Uno Y Cinco";
const char *const kWizFolInicialNegativo = "El Número Inicial De Folio Debe Ser Mayor O Igual A Cero";
// Stored in the dialog's "ayuda" property. Each mode of a two-mode wizard carries its own number,
// chosen by the same flag that chooses its texts.
const int kWizFolAyuda = 30343;
const char *const kWizReFolCaption = "Re-Foliar Recibos";
const char *const kWizReFolTitulo = "Re-foliar recibos";
const char *const kWizReFolDescripcion = "Proceso para re-foliar los recibos de nómina debido a que algún "
                                         "recibo de nómina no se folio correctamente.";
const char *const kWizReFolTitulo2 = "Parámetros de numeración";
const char *const kWizReFolDescripcion2 = " Complete los parámetros para indicar el rango de la numeración.";
const char *const kWizReFolAdvertencia =
    "Al aplicar el proceso se re-foliarán los recibos de nómina indicados.";
const char *const kWizReFolFueraDeRango = "El Número de Folio Debe Estar Entre Uno y Cinco";
const int kWizReFolAyuda = 33422;
// Upper limit of the folio check, shared by both numbering modes. The two out-of-range messages
// spell the limit out in words, so a change here needs a change in both texts.
const int kWizFolMaximo = 5;

// Texts of the accumulation wizards.
const char *const kWizLimCaption = "Limpiar Acumulados";
const char *const kWizLimTitulo = "Limpiar acumulados";
const char *const kWizLimDescripcion =
    " Este proceso borra los registros individuales de acumulados en un rango de "
    "meses para un grupo de empleados.";
const char *const kWizLimAdvertencia =
    "El proceso borrará los registros de acumulados para el rango de meses y "
    "grupo de empleados seleccionados.";
const int kWizLimAyuda = 33410;
const char *const kWizRecCaption = "Recalcular Acumulados";
const char *const kWizRecTitulo = "Recalcular acumulados";
const char *const kWizRecDescripcion =
    "Este proceso recalcula los acumulados considerando las nóminas afectadas en "
    "un rango de meses para un grupo de empleados.";
const char *const kWizRecAdvertencia =
    "El proceso recalcula los acumulados considerando las nóminas afectadas "
    "para el rango de meses y grupo de empleados seleccionados.";
const int kWizRecAyuda = 33418;
const char *const kWizAcuMeses = "El Mes Inicial Debe Ser Menor o Igual al Mes Final";
const char *const kWizAcuSinInicial = "Debe seleccionar un concepto inicial";
const char *const kWizAcuInicialLargo = "El concepto inicial excede los 255 caracteres";
const char *const kWizAcuSinFinal = "Debe seleccionar un concepto final";
const char *const kWizAcuFinalLargo = "El concepto final excede los 255 caracteres";
const char *const kWizAcuInicialNoNumero = "El Concepto Inicial no es un número";
const char *const kWizAcuFinalNoNumero = "El Concepto Final no es un número";
const char *const kWizAcuOrden = "El Concepto Inicial Debe Ser Menor o Igual al Concepto Final";
const char *const kWizAcuSinLista = "Debe seleccionar al menos un concepto";
const char *const kWizAcuListaLarga = "La lista de conceptos excede los 255 caracteres";
const char *const kWizAcuListaInvalida = "La lista de conceptos no es válida";
const char *const kWizAcuBuscaHint = "Presione para seleccionar un concepto";
// Used twice: as the typing limit of the concept edits and again in revisaConceptos. The messages
// about excessive length quote the same number and have to change with it.
const int kWizAcuMaxTexto = 255;

// Texts of the trace wizard.
const char *const kWizRasCaption = "Rastrear Cálculo";
const char *const kWizRasTitulo = "Rastrear cálculo";
const char *const kWizRasDescripcion =
    "Proceso que genera un archivo de texto con el detalle de los pasos utilizados "
    "por Sistema CARDO en el cálculo de un concepto de nómina.";
const char *const kWizRasTitulo2 = "Parámetros para rastreo";
const char *const kWizRasDescripcion2 = "Complete los campos para indicar los parámetros de rastreo.";
const char *const kWizRasAdvertencia =
    " Se realizará el rastreo del concepto y empleado indicados en la nómina.";
const char *const kWizRasArchivoHint = "Buscar Nombre de Archivo";
const char *const kWizRasArchivoTitulo = "Escoja el Archivo de Resultados del Rastreo";
// Qt separates the file dialog's filters with a double semicolon; the first one is the one
// preselected.
const char *const kWizRasArchivoFiltro = "Archivos Texto (*.txt);;Todos (*.*)";
const char *const kWizRasSinArchivo = "Debe indicar el archivo de resultados del rastreo";
const char *const kWizRasArchivo = "RASTREO.TXT";
// For whole numbers this is the same limit as the "CO_NUMERO < 1000" condition used when searching
// concepts for the recalculation.
const char *const kWizRasFiltroConceptos = "CO_NUMERO <= 999";
// Fallback for the concept to trace, applied in WizNomRastrear::showEvent when the lookup holds no
// key or a zero key.
const int kWizRasConceptoInicial = 51;
const int kWizRasAyuda = 33417;

// Gives the vertical layout of a page, creating it on the first request so that later calls add to
// the same one. The page must have either no layout or a QVBoxLayout, because a widget accepts a
// single layout and a second one would not be installed.
QVBoxLayout *wizNomProcCuerpo(QWidget *pagina)
{
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        return cuerpo;
    }
    auto *cuerpo = new QVBoxLayout(pagina);
    cuerpo->setContentsMargins(16, 10, 16, 10);
    return cuerpo;
}

// Adds a widget at the end of the page but ahead of a closing stretch, so the stretch keeps
// pushing the contents upwards.
void wizNomProcAgrega(QWidget *pagina, QWidget *widget)
{
    QVBoxLayout *cuerpo = wizNomProcCuerpo(pagina);
    // spacerItem() is non-null just for spacers. With a label and a stretch in the layout the
    // count is 2 and the widget goes in at index 1, between them; with the label alone it also
    // goes in at 1, which is then the end. The count test comes first because an empty layout has
    // no last item to ask.
    const bool conEstiramiento = cuerpo->count() > 0 && cuerpo->itemAt(cuerpo->count() - 1)->spacerItem();
    cuerpo->insertWidget(conEstiramiento ? cuerpo->count() - 1 : cuerpo->count(), widget);
}

// The form installs itself as the layout of its owner, so the owner must not have one yet. Fields
// stay at their preferred width; a wizard that needs wide fields changes the policy on the
// returned form.
QFormLayout *wizNomProcForma(QWidget *dueno)
{
    auto *forma = new QFormLayout(dueno);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forma->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return forma;
}

// Framed box used to display values of the chosen series. The name is read as Latin-1, so it has
// to stay plain ASCII.
VelaTextBox *wizNomProcTexto(const char *nombre, QWidget *padre)
{
    auto *caja = new VelaTextBox(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setFrameShape(QFrame::StyledPanel);
    caja->setMinimumWidth(260);
    return caja;
}

// The range is enforced by the spin box itself: setValue() with a number outside it stores the
// nearest limit instead of failing, so code that reads value() back may get a different number
// from the one it set.
QSpinBox *wizNomProcEntero(const char *nombre, int minimo, int maximo, QWidget *padre)
{
    auto *spin = new QSpinBox(padre);
    spin->setObjectName(QString::fromLatin1(nombre));
    spin->setRange(minimo, maximo);
    spin->setMinimumWidth(110);
    return spin;
}

// Small "..." button for opening a search. The name is read as Latin-1, while the hint is read as
// UTF-8 and may carry accents.
QPushButton *wizNomProcBoton(const char *nombre, const char *hint, QWidget *padre)
{
    auto *boton = new QPushButton(QStringLiteral("..."), padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setToolTip(QString::fromUtf8(hint));
    // Inside a dialog a push button becomes auto-default, and pressing Enter could then open the
    // search instead of acting on the wizard.
    boton->setAutoDefault(false);
    boton->setFixedWidth(28);
    return boton;
}

// Joins an edit and its button in one widget, since a form row takes a single field. Adding them
// to the row's layout makes the row their parent, whatever parent they were created with.
QWidget *wizNomProcConBoton(QWidget *edit, QPushButton *boton, QWidget *padre)
{
    auto *fila = new QWidget(padre);
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit);
    h->addWidget(boton);
    return fila;
}

// Combo filled from the fixed list of months in list order, so the first month has index 0.
// Callers add 1 to the index to get the month number and subtract 1 to select a month.
QComboBox *wizNomProcMes(const char *nombre, QWidget *padre)
{
    auto *combo = new QComboBox(padre);
    combo->setObjectName(QString::fromLatin1(nombre));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMes13, meses);
    combo->addItems(meses);
    return combo;
}

} // namespace

// ---- Foliar y Re-Foliar Recibos ----

WizNomFoliarRecibos::WizNomFoliarRecibos(bool refoliar, const ContextoWizardsNomina &contexto,
                                         QWidget *parent)
    : WizNomBase(contexto.proceso, parent)
    , m_refoliar(refoliar)
    , m_contexto(contexto)
{
    // The object names of the dialog and of its second page depend on the mode, while the members
    // behind them are shared. The refoliar flag also decides which second-page controls exist:
    // those of the other mode are never created here, so every later use must be guarded by
    // m_refoliar.
    setObjectName(refoliar ? QStringLiteral("WizNomReFoliarRecibos") : QStringLiteral("WizNomFoliarRecibos"));
    setWindowTitle(QString::fromUtf8(refoliar ? kWizReFolCaption : kWizFolCaption));
    setProperty("ayuda", refoliar ? kWizReFolAyuda : kWizFolAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(refoliar ? kWizReFolTitulo : kWizFolTitulo),
                  QString::fromUtf8(refoliar ? kWizReFolDescripcion : kWizFolDescripcion));
    // Name of the process that the base class is to start; it has to agree with the parameters
    // that cargaParametros prepares for the same mode.
    setArrancador(refoliar ? "ReFoliarRecibos" : "FoliarRecibos");

    auto *caja = new QWidget(paginaParametros());
    auto *forma = wizNomProcForma(caja);
    m_folio = new QLineEdit(caja);
    m_folio->setObjectName(QStringLiteral("nFolio"));
    m_folio->setMaxLength(4);
    m_folio->setFixedWidth(60);
    // The pattern accepts digits and also an empty text, so neither a blank nor an out-of-range
    // number is stopped while typing. wizardBeforeMove makes that check when the user goes
    // forward.
    m_folio->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_folio));
    auto *buscaFolio = wizNomProcBoton("nFolioBusca", "Buscar Folio", caja);
    forma->addRow(QStringLiteral("&Folio:"), wizNomProcConBoton(m_folio, buscaFolio, caja));
    wizNomProcAgrega(paginaParametros(), caja);
    setParametrosControl(m_folio);
    connect(buscaFolio, &QPushButton::clicked, this, [this] {
        if (m_contexto.folios == nullptr) {
            return;
        }
        // The search receives the folio now in the edit, and the edit is rewritten only when the
        // search reports a choice. Cancelling therefore keeps what was typed.
        QString codigo = m_folio->text();
        QString descripcion;
        if (muestraBusqueda(*m_contexto.folios, QString(), codigo, descripcion, false, false, false)) {
            m_folio->setText(codigo);
        }
    });

    m_pagina2 = new QWidget;
    m_pagina2->setObjectName(refoliar ? QStringLiteral("Folios") : QStringLiteral("Parametros2"));
    auto *hoja = new QWidget(m_pagina2);
    auto *forma2 = wizNomProcForma(hoja);
    if (refoliar) {
        // Re-numbering works on a range of receipt numbers and not on a group of employees, so the
        // filter page is taken out before the second page is added.
        quitaPaginaFiltros();
        auto *grupo = new QGroupBox(QString::fromUtf8(" Renumeración "), m_pagina2);
        grupo->setObjectName(QStringLiteral("GBRenumeracion"));
        auto *formaGrupo = wizNomProcForma(grupo);
        m_renumeraDel = wizNomProcEntero("nRenumeraDel", 0, 999999999, grupo);
        m_renumeraAl = wizNomProcEntero("nRenumeraAl", 0, 999999999, grupo);
        m_numeroInicial = wizNomProcEntero("NumeroInicial", 0, 999999999, grupo);
        formaGrupo->addRow(QStringLiteral("Renumerar &del:"), m_renumeraDel);
        formaGrupo->addRow(QStringLiteral("Renumerar &al:"), m_renumeraAl);
        formaGrupo->addRow(QString::fromUtf8("Número &Inicial:"), m_numeroInicial);
        forma2->addRow(grupo);
    } else {
        // These controls show the stored setup of the series and are filled by leeSerie. The check
        // boxes are disabled, which leaves the initial folio as the value to decide on this page.
        m_sFolio = wizNomProcTexto("sFolio", hoja);
        m_sFormula = wizNomProcTexto("sFormula", hoja);
        m_sCorrida = wizNomProcTexto("sCorrida", hoja);
        m_rMoneda = wizNomProcTexto("rMoneda", hoja);
        m_sOrden = wizNomProcTexto("sOrden", hoja);
        m_ceros = new QCheckBox(hoja);
        m_ceros->setObjectName(QStringLiteral("lCeros"));
        m_ceros->setEnabled(false);
        m_repite = new QCheckBox(hoja);
        m_repite->setObjectName(QStringLiteral("lRepite"));
        m_repite->setEnabled(false);
        // The range reaches below zero, so a negative number can be typed here; wizardBeforeMove
        // is what rejects it, with its own message.
        m_folioInicial = wizNomProcEntero("nFolioInicial", -999999999, 999999999, hoja);
        forma2->addRow(QStringLiteral("Folio:"), m_sFolio);
        forma2->addRow(QString::fromUtf8("Fómula de Monto:"), m_sFormula);
        forma2->addRow(QStringLiteral("Ultima Corrida:"), m_sCorrida);
        forma2->addRow(QStringLiteral("Incluir Ceros:"), m_ceros);
        forma2->addRow(QStringLiteral("Recibos Repetidos:"), m_repite);
        forma2->addRow(QStringLiteral("Moneda a Repetir:"), m_rMoneda);
        forma2->addRow(QStringLiteral("Ordenamiento:"), m_sOrden);
        forma2->addRow(QStringLiteral("# &Folio Inicial:"), m_folioInicial);
    }
    wizNomProcAgrega(m_pagina2, hoja);
    wizNomProcCuerpo(m_pagina2)->addStretch(1);
    agregaPaginaAntesDeFiltros(m_pagina2, QString::fromUtf8(refoliar ? kWizReFolTitulo2 : kWizFolTitulo2),
                               QString::fromUtf8(refoliar ? kWizReFolDescripcion2 : kWizFolDescripcion2));
}

// Prepares the first page each time the wizard is shown: refreshes the series, proposes the first
// one and puts the cursor in the folio. A failed refresh is reported in a dialog and the wizard
// stays usable with folio 1.
void WizNomFoliarRecibos::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    advertencia()->setText(QString::fromUtf8(m_refoliar ? kWizReFolAdvertencia : kWizFolAdvertencia));
    // Proposal that remains when there is no data set, when it has no rows or when reading it
    // fails.
    QString primero = QStringLiteral("1");
    if (m_contexto.folios != nullptr) {
        try {
            m_contexto.folios->refrescar();
            m_contexto.folios->first();
            if (!m_contexto.folios->isEmpty()) {
                primero = m_contexto.folios->field(QStringLiteral("FL_CODIGO")).asString();
            }
        } catch (const Error &error) {
            dialogoError(windowTitle(), error.message(), 0);
        }
    }
    m_folio->setText(primero);
    m_folio->setFocus();
}

// Looks up the typed folio in the series list. Although const, it moves the cursor of the shared
// data set to the row found, and leeSerie reads its fields from there. Text that is not a number
// converts to 0 and is searched as 0.
bool WizNomFoliarRecibos::localizaFolio() const
{
    const int numero = m_folio->text().trimmed().toInt();
    return m_contexto.folios != nullptr && m_contexto.folios->isActive() &&
           m_contexto.folios->locate(QStringLiteral("FL_CODIGO"), OleVariant(numero));
}

// Copies the setup of the chosen series to the second page. It runs on each forward move from the
// first page, so values edited on the second page are replaced if the user goes back and advances
// again. When the series is not found, texts are emptied and numbers start from 0.
void WizNomFoliarRecibos::leeSerie()
{
    const bool hay = localizaFolio();
    // Reads a text from the row that localizaFolio left current. A series not found, a missing
    // field and a null value all give an empty string, so the callers need no checks of their own.
    const auto campo = [this, hay](const char *nombre) -> QString {
        if (!hay) {
            return QString();
        }
        const Field *f = m_contexto.folios->findField(QLatin1String(nombre));
        return f == nullptr || f->isNull() ? QString() : f->asString();
    };
    // Same idea for whole numbers, with 0 for a series or a field that is not there.
    const auto entero = [this, hay](const char *nombre) {
        const Field *f = hay ? m_contexto.folios->findField(QLatin1String(nombre)) : nullptr;
        return f == nullptr ? 0 : f->asInteger();
    };
    if (m_refoliar) {
        m_renumeraDel->setValue(entero("FL_INICIAL"));
        m_renumeraAl->setValue(entero("FL_FINAL"));
        // Proposes the number after the range being renumbered: with FL_INICIAL 101 and FL_FINAL
        // 250 the fields show 101, 250 and 251. It is taken from the spin box and not from the
        // field, so it follows the value actually accepted there.
        m_numeroInicial->setValue(m_renumeraAl->value() + 1);
        return;
    }
    m_sFolio->setValue(hay ? campo("FL_CODIGO") + QStringLiteral(" = ") + campo("FL_DESCRIP") : QString());
    m_sFormula->setValue(campo("FL_MONTO"));
    // Flags are stored as text: "S" ticks the box and anything else, including null or a missing
    // field, clears it.
    m_ceros->setChecked(campo("FL_CEROS") == QLatin1String("S"));
    m_repite->setChecked(campo("FL_REPITE") == QLatin1String("S"));
    m_rMoneda->setValue(campo("FL_MONEDA"));
    // With FL_INICIAL 101 and FL_FINAL 250 this shows "Del 101 al 250"; without a series it shows
    // "Del 0 al 0".
    m_sCorrida->setValue(QStringLiteral("Del %1 al %2").arg(entero("FL_INICIAL")).arg(entero("FL_FINAL")));
    // The filter and the condition of the series are kept in members because they are applied
    // twice: now, and again when the user is about to enter the filter page.
    m_serieFiltro = campo("FL_FILTRO");
    m_serieCondicion = campo("QU_CODIGO");
    aplicaFiltrosSerie();
    // Numbering continues after the last folio of the previous run, for example 251 after 250.
    // With no series the proposal is 1.
    m_folioInicial->setValue(entero("FL_FINAL") + 1);
    QStringList campos;
    QStringList titulos;
    VelaLookupDataSet *orden = m_contexto.ordenFolios;
    // The sort order is read only for a series that was found, and needs its own data set to be
    // open. Otherwise both lists stay empty and the order is sent blank.
    if (hay && orden != nullptr && orden->isActive()) {
        for (orden->first(); !orden->eof(); orden->next()) {
            const QString descendente =
                orden->field(QStringLiteral("OF_DESCEND")).asString() == QLatin1String("S")
                    ? QStringLiteral(" DESC ")
                    : QString();
            // Two parallel lists are built, field names for the process and titles for the user.
            // With fields A and B, where B is descending, the names become "A,B DESC " and the
            // titles follow the same pattern separated by a comma and a blank.
            campos << orden->field(QStringLiteral("OF_CAMPO")).asString() + descendente;
            titulos << orden->field(QStringLiteral("OF_TITULO")).asString() + descendente;
        }
        // The loop ends past the last row; going back to the first leaves the shared data set on a
        // row for its next reader.
        orden->first();
    }
    m_ordenCampos = campos.join(u',');
    m_sOrden->setValue(titulos.join(QStringLiteral(", ")));
}

// Overwrites the filter text and the condition on the filter page with those of the series and
// then makes the range choice active. An empty filter or condition is written too, which removes
// what a previously chosen series had left there.
void WizNomFoliarRecibos::aplicaFiltrosSerie()
{
    sFiltro()->setPlainText(m_serieFiltro);
    eCondicion()->setLlave(m_serieCondicion);
    habilitaRango(TipoRangoActivo::raRango);
}

// Checks the page being left and loads what the next one needs. Moving backwards skips everything,
// so the user can return from a page with invalid data. A rejected value stores the result of
// errorEnControl in canMove.
void WizNomFoliarRecibos::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    if (!wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == paginaParametros()) {
        const int numero = m_folio->text().trimmed().toInt();
        // Accepts 1 to 5. Text such as "0003" passes as 3, while "0", "6" and a blank are
        // rejected.
        if (m_folio->text().trimmed().isEmpty() || numero < 1 || numero > kWizFolMaximo) {
            canMove = errorEnControl(
                QString::fromUtf8(m_refoliar ? kWizReFolFueraDeRango : kWizFolFueraDeRango), m_folio);
            return;
        }
        // Comes after the check, so the second page is filled just for a folio within the accepted
        // range.
        leeSerie();
    } else if (actual == m_pagina2 && !m_refoliar) {
        if (m_folioInicial->value() < 0) {
            canMove = errorEnControl(QString::fromUtf8(kWizFolInicialNegativo), m_folioInicial);
            return;
        }
        // Runs when the page about to open is the filter page, so changes made there during an
        // earlier visit give way to the values of the series. If the series cannot be found the
        // filter page is left as it is.
        if (wizardControl()->widget(iNewPage) == paginaFiltros() && localizaFolio()) {
            aplicaFiltrosSerie();
        }
    }
}

// Adds the parameters of the chosen mode after those of the base class. The two modes send
// different names and types: re-numbering passes the folio as text and a range to renumber, while
// numbering passes it as an integer along with the formula and the sort order.
void WizNomFoliarRecibos::cargaParametros()
{
    WizNomBase::cargaParametros();
    if (m_refoliar) {
        parameterList().addString(QStringLiteral("Folio"), m_folio->text());
        parameterList().addInteger(QStringLiteral("RenumerarDel"), m_renumeraDel->value());
        parameterList().addInteger(QStringLiteral("RenumerarAl"), m_renumeraAl->value());
        parameterList().addInteger(QStringLiteral("FolioInicial"), m_numeroInicial->value());
        descripciones().addString(QStringLiteral("Folio"), m_folio->text());
        descripciones().addInteger(QStringLiteral("Renumerar del"), m_renumeraDel->value());
        descripciones().addInteger(QStringLiteral("Renumerar al"), m_renumeraAl->value());
        return;
    }
    parameterList().addInteger(QStringLiteral("Folio"), m_folio->text().trimmed().toInt());
    parameterList().addInteger(QStringLiteral("FolioInicial"), m_folioInicial->value());
    parameterList().addString(QStringLiteral("Formula"), m_sFormula->value());
    // Sends the field names collected by leeSerie, not the titles displayed in m_sOrden.
    parameterList().addString(QStringLiteral("Orden"), m_ordenCampos);
    descripciones().addInteger(QStringLiteral("Folio"), m_folio->text().trimmed().toInt());
    descripciones().addInteger(QStringLiteral("Folio Inicial"), m_folioInicial->value());
}

// ---- Limpiar y Recalcular Acumulados ----

WizNomAcumulados::WizNomAcumulados(bool recalcula, const ContextoWizardsNomina &contexto, QWidget *parent)
    : BaseCxWizardFiltro(parent)
    , m_recalcula(recalcula)
    , m_contexto(contexto)
{
    // The two modes share members but give some controls different object names, such as "iMes"
    // and "iMesInicial" for the first month. Code that finds controls by name has to use the one
    // of the mode in question.
    setObjectName(recalcula ? QStringLiteral("WizNomRecalculoAcumulado")
                            : QStringLiteral("WizNomLimpiarAcum"));
    setWindowTitle(QString::fromUtf8(recalcula ? kWizRecCaption : kWizLimCaption));
    setProperty("ayuda", recalcula ? kWizRecAyuda : kWizLimAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(recalcula ? kWizRecTitulo : kWizLimTitulo),
                  QString::fromUtf8(recalcula ? kWizRecDescripcion : kWizLimDescripcion));
    // This class derives directly from BaseCxWizardFiltro, so it hands over the client, the
    // conditions and the global settings itself and starts its process in ejecutarWizard.
    setCliente(contexto.proceso.cliente);
    setCondiciones(contexto.proceso.condiciones);
    setGlobal(contexto.proceso.global);

    auto *caja = new QWidget(paginaParametros());
    auto *forma = wizNomProcForma(caja);
    m_year = wizNomProcEntero(recalcula ? "iYear" : "Year", 1900, recalcula ? 2025 : 2999, caja);
    m_mesInicial = wizNomProcMes(recalcula ? "iMes" : "iMesInicial", caja);
    m_mesFinal = wizNomProcMes(recalcula ? "MesFinal" : "iMesFinal", caja);
    if (recalcula) {
        forma->addRow(QString::fromUtf8("&Año:"), m_year);
        forma->addRow(QStringLiteral("&Mes inicial:"), m_mesInicial);
        forma->addRow(QStringLiteral("Mes &final:"), m_mesFinal);
    } else {
        auto *meses = new QGroupBox(QStringLiteral(" Rango de meses a limpiar "), caja);
        meses->setObjectName(QStringLiteral("GBMeses"));
        auto *formaMeses = wizNomProcForma(meses);
        formaMeses->addRow(QStringLiteral("&Inicial:"), m_mesInicial);
        formaMeses->addRow(QStringLiteral("&Final:"), m_mesFinal);
        forma->addRow(meses);
    }
    auto *conceptos = new QGroupBox(QStringLiteral(" Rango de conceptos "), caja);
    conceptos->setObjectName(QStringLiteral("GBConceptos"));
    auto *rejilla = new QGridLayout(conceptos);
    // Radio buttons with the same parent exclude each other, so having the group box as common
    // parent is what keeps a single choice among all, range and list.
    m_rbTodos = new QRadioButton(QStringLiteral("&Todos"), conceptos);
    m_rbTodos->setObjectName(QStringLiteral("RBTodosConcepto"));
    m_rbRango = new QRadioButton(QStringLiteral("&Rango"), conceptos);
    m_rbRango->setObjectName(QStringLiteral("RBRangoConcepto"));
    m_rbLista = new QRadioButton(QStringLiteral("&Lista"), conceptos);
    m_rbLista->setObjectName(QStringLiteral("RBListaConcepto"));
    // The length limit also applies to text set from code, such as the numbers that buscaEn
    // writes.
    const auto edit = [conceptos](const char *nombre) {
        auto *e = new QLineEdit(conceptos);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(kWizAcuMaxTexto);
        return e;
    };
    m_eInicial = edit("EInicialConcepto");
    m_eFinal = edit("EFinalConcepto");
    m_eLista = edit("EListaConcepto");
    m_bInicial = wizNomProcBoton("BInicialConcepto", kWizAcuBuscaHint, conceptos);
    m_bFinal = wizNomProcBoton("BFinalConcepto", kWizAcuBuscaHint, conceptos);
    m_bLista = wizNomProcBoton("BListaConcepto", kWizAcuBuscaHint, conceptos);
    rejilla->addWidget(m_rbTodos, 0, 0);
    rejilla->addWidget(m_rbRango, 1, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Inicial:"), conceptos), 1, 1);
    rejilla->addWidget(m_eInicial, 1, 2);
    rejilla->addWidget(m_bInicial, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Final:"), conceptos), 1, 4);
    rejilla->addWidget(m_eFinal, 1, 5);
    rejilla->addWidget(m_bFinal, 1, 6);
    rejilla->addWidget(m_rbLista, 2, 0);
    rejilla->addWidget(m_eLista, 2, 2, 1, 4);
    rejilla->addWidget(m_bLista, 2, 6);
    forma->addRow(conceptos);
    // In the clearing mode the year closes the form, after months and concepts; in the
    // recalculation it was already added as the first row.
    if (!recalcula) {
        forma->addRow(QString::fromUtf8("&Año:"), m_year);
    }
    wizNomProcAgrega(paginaParametros(), caja);
    wizNomProcCuerpo(paginaParametros())->addStretch(1);
    setParametrosControl(m_year);

    // Changing the choice emits toggled from the button switched off and from the one switched on.
    // habilitaConceptos only reads the current state, so running twice does no harm.
    for (QRadioButton *rb : {m_rbTodos, m_rbRango, m_rbLista}) {
        connect(rb, &QRadioButton::toggled, this, [this] { habilitaConceptos(); });
    }
    connect(m_bInicial, &QPushButton::clicked, this, [this] { buscaEn(m_eInicial, false); });
    connect(m_bFinal, &QPushButton::clicked, this, [this] { buscaEn(m_eFinal, false); });
    connect(m_bLista, &QPushButton::clicked, this, [this] { buscaEn(m_eLista, true); });
    wizard().setBeforeMove([this](int &pagina, bool &puede) { beforeMove(pagina, puede); });
    // Only the recalculation searches in this data set; clearing uses the buscaConcepto function
    // of the context. A failure to connect is reported and the wizard is still built.
    if (recalcula && m_contexto.conceptos != nullptr && !m_contexto.conceptos->isActive()) {
        try {
            m_contexto.conceptos->conectar();
        } catch (const Error &error) {
            dialogoError(windowTitle(), error.message(), 0);
        }
    }
}

// Restores the defaults on each showing: the active period's month at both ends of the range, a
// year, and all concepts. Without a client the month is the first one and the year keeps the value
// it had.
void WizNomAcumulados::showEvent(QShowEvent *event)
{
    BaseCxWizardFiltro::showEvent(event);
    advertencia()->setText(QString::fromUtf8(m_recalcula ? kWizRecAdvertencia : kWizLimAdvertencia));
    DmCliente *cliente = m_contexto.proceso.cliente;
    int mes = 1;
    int year = 0;
    if (cliente != nullptr) {
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        mes = periodo.mes;
        // The recalculation proposes the year of the active period, whereas clearing proposes the
        // client's default year.
        year = m_recalcula ? periodo.year : cliente->yearDefault();
    }
    // Limits the month to 1 to 13 and turns it into a zero-based index: month 3 selects index 2,
    // and a month of 0 selects the first entry rather than leaving the combo without a selection.
    m_mesInicial->setCurrentIndex(std::clamp(mes, 1, 13) - 1);
    m_mesFinal->setCurrentIndex(std::clamp(mes, 1, 13) - 1);
    if (year > 0) {
        m_year->setValue(year);
    }
    m_rbTodos->setChecked(true);
    // Called directly because setChecked() emits no signal when the button was already checked,
    // and the edits must match the choice in that case too.
    habilitaConceptos();
    m_year->setFocus();
}

// Enables the edits and buttons of the chosen option and disables the others. Disabled edits keep
// their text, so the rest of the class goes by modoConceptos() and not by whether an edit is
// empty.
void WizNomAcumulados::habilitaConceptos()
{
    const bool rango = m_rbRango->isChecked();
    const bool lista = m_rbLista->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_eInicial), static_cast<QWidget *>(m_eFinal),
                       static_cast<QWidget *>(m_bInicial), static_cast<QWidget *>(m_bFinal)}) {
        w->setEnabled(rango);
    }
    m_eLista->setEnabled(lista);
    m_bLista->setEnabled(lista);
}

// Lets the user pick a concept and writes its number to the edit. The recalculation searches the
// concepts data set and clearing calls the function from the context. If the one needed is
// missing, or the user cancels, the edit does not change.
void WizNomAcumulados::buscaEn(QLineEdit *edit, bool agrega)
{
    QString numero;
    bool elegido = false;
    if (m_recalcula) {
        if (m_contexto.conceptos != nullptr) {
            QString descripcion;
            elegido = muestraBusqueda(*m_contexto.conceptos, QStringLiteral("CO_NUMERO < 1000"), numero,
                                      descripcion, false, false, false);
        }
    } else if (m_contexto.buscaConcepto) {
        elegido = m_contexto.buscaConcepto(QString(), numero);
    }
    if (!elegido) {
        return;
    }
    // The list edit collects numbers: "12" followed by a choice of 15 becomes "12,15", and the
    // first choice goes in without a comma. Range edits have agrega false and are replaced.
    // Repeated numbers are not filtered out.
    edit->setText(agrega && !edit->text().isEmpty() ? edit->text() + u',' + numero : numero);
}

// Returns 2 for a range, 3 for a list and 0 for all concepts. The recalculation sends this value
// as RangoConceptos, so the numbers are part of what the process receives and cannot be renumbered
// here alone.
int WizNomAcumulados::modoConceptos() const
{
    return m_rbRango->isChecked() ? 2 : (m_rbLista->isChecked() ? 3 : 0);
}

// Builds the condition on CO_NUMERO from the trimmed edits, or an empty text for all concepts. It
// does no checking of its own: the text is expected to have passed revisaConceptos, which
// beforeMove and ejecutarWizard call.
QString WizNomAcumulados::condicionConceptos() const
{
    const QString campo = QStringLiteral("CO_NUMERO");
    switch (modoConceptos()) {
    case 2:
        return filtroRangoParentesis(campo, m_eInicial->text().trimmed(), m_eFinal->text().trimmed());
    case 3:
        return filtroLista(campo, m_eLista->text().trimmed());
    default:
        return QString();
    }
}

// Checks the concept selection without showing anything and returns the first failure, with its
// message and the control to focus. An empty result means the selection is acceptable, which
// includes the choice of all concepts. Being free of dialogs, it serves both the page change and
// the final check before the start.
WizNomAcumulados::FallaConceptos WizNomAcumulados::revisaConceptos() const
{
    // The recalculation asks for both bounds; the clearing accepts an empty bound (no limit on that
    // side), but what it sends is checked just the same: it deletes the accumulations it names.
    const auto limite = [this](QLineEdit *e, const char *vacio, const char *largo, const char *noNumero,
                               int &valor) -> FallaConceptos {
        const QString texto = e->text().trimmed();
        if (texto.isEmpty()) {
            return m_recalcula ? FallaConceptos{QString::fromUtf8(vacio), e} : FallaConceptos{};
        }
        if (texto.size() > kWizAcuMaxTexto) {
            return {QString::fromUtf8(largo), e};
        }
        QStringList items;
        if (!listaEnterosDelimitada(u',', texto, items)) {
            return {QString::fromUtf8(noNumero), e};
        }
        // A bound must be exactly one integer. A text like "5,7" can pass as a list but has two
        // items, so ok stays false, and a number too large for int fails in toInt(). Both give a
        // silent failure: no message, just the control to return to.
        bool ok = false;
        valor = items.size() == 1 ? items.front().trimmed().toInt(&ok) : 0;
        if (!ok) {
            return {QString(), e, true};
        }
        return {};
    };
    if (modoConceptos() == 2) {
        int inicial = 0;
        int final = 0;
        FallaConceptos f =
            limite(m_eInicial, kWizAcuSinInicial, kWizAcuInicialLargo, kWizAcuInicialNoNumero, inicial);
        if (f.falla()) {
            return f;
        }
        f = limite(m_eFinal, kWizAcuSinFinal, kWizAcuFinalLargo, kWizAcuFinalNoNumero, final);
        if (f.falla()) {
            return f;
        }
        // Both bounds must be present before they are compared, because an empty one leaves its
        // variable at 0. Without this test, clearing from 200 with no final bound would compare 0
        // with 200 and be refused.
        if (!m_eInicial->text().trimmed().isEmpty() && !m_eFinal->text().trimmed().isEmpty() &&
            final < inicial) {
            return {QString::fromUtf8(kWizAcuOrden), m_eInicial};
        }
    } else if (modoConceptos() == 3) {
        const QString texto = m_eLista->text().trimmed();
        if (texto.isEmpty()) {
            return {QString::fromUtf8(kWizAcuSinLista), m_eLista};
        }
        if (texto.size() > kWizAcuMaxTexto) {
            return {QString::fromUtf8(kWizAcuListaLarga), m_eLista};
        }
        QStringList items;
        // An empty item is refused as well, so a list such as "12,,15" does not get through even
        // if the split accepts it.
        if (!listaEnterosDelimitada(u',', texto, items) || items.contains(QString())) {
            return {QString::fromUtf8(kWizAcuListaInvalida), m_eLista};
        }
    }
    return {};
}

// Checks the months and concepts when going forward from the parameters page; other pages and
// backward moves pass untouched. The target page is not needed, so that argument has no name.
void WizNomAcumulados::beforeMove(int &, bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    // Indexes follow the order of the months, so they can be compared directly. Equal months are
    // allowed and mean a single month.
    if (m_mesFinal->currentIndex() < m_mesInicial->currentIndex()) {
        canMove = errorEnControl(QString::fromUtf8(kWizAcuMeses), m_mesInicial);
        return;
    }
    const FallaConceptos falla = revisaConceptos();
    // Silent failures are handled first because they have no text to show: the move is stopped and
    // the focus goes to the control. The remaining failures are announced through errorEnControl.
    if (falla.silencioso) {
        canMove = false;
        if (falla.control != nullptr) {
            falla.control->setFocus();
        }
    } else if (falla.falla()) {
        canMove = errorEnControl(falla.mensaje, falla.control);
    }
}

// Converts the selection into process parameters. Combo indexes become month numbers by adding 1,
// so indexes 2 and 4 are sent as 3 and 5. The first month is called "Mes" for the recalculation
// and "MesInicial" for clearing, and each process needs its own name.
void WizNomAcumulados::cargaParametros()
{
    BaseCxWizardFiltro::cargaParametros();
    const int inicial = m_mesInicial->currentIndex() + 1;
    const int final = m_mesFinal->currentIndex() + 1;
    VelaParams &p = parameterList();
    if (m_recalcula) {
        p.addInteger(QStringLiteral("Mes"), inicial);
    } else {
        p.addInteger(QStringLiteral("MesInicial"), inicial);
    }
    p.addInteger(QStringLiteral("MesFinal"), final);
    p.addInteger(QStringLiteral("Year"), m_year->value());
    // Sends the finished condition and not the typed numbers; an empty text stands for no
    // restriction by concept.
    p.addString(QStringLiteral("Conceptos"), condicionConceptos());
    if (m_recalcula) {
        // The wizard has no controls for these three: accumulations are always requested, savings
        // and loans never.
        p.addBoolean(QStringLiteral("Acumulados"), true);
        p.addBoolean(QStringLiteral("Ahorros"), false);
        p.addBoolean(QStringLiteral("Prestamos"), false);
        p.addInteger(QStringLiteral("RangoConceptos"), modoConceptos());
        descripciones().addInteger(QString::fromUtf8("Año"), m_year->value());
        descripciones().addString(QStringLiteral("Mes inicial"), m_mesInicial->currentText());
        descripciones().addString(QStringLiteral("Mes final"), m_mesFinal->currentText());
    } else {
        descripciones().addString(QStringLiteral("Mes Inicial"), m_mesInicial->currentText());
        descripciones().addString(QStringLiteral("Mes Final"), m_mesFinal->currentText());
        descripciones().addInteger(QString::fromUtf8("Año"), m_year->value());
    }
}

// Starts the process for the current mode and returns the starter's answer. A missing starter
// raises an Error before anything is sent, and the parameters are those already gathered in
// parameterList().
bool WizNomAcumulados::ejecutarWizard()
{
    ArrancadoresProcesos *arrancadores = m_contexto.proceso.arrancadores;
    if (arrancadores == nullptr) {
        throw Error(QString::fromUtf8("No hay un módulo de procesos"));
    }
    // The concepts are checked again right before the start: nothing unchecked reaches the server.
    if (revisaConceptos().falla()) {
        throw Error(QString::fromUtf8(kWizAcuListaInvalida));
    }
    return arrancadores->arranca(
        m_recalcula ? QStringLiteral("RecalculoAcumulado") : QStringLiteral("LimpiarAcum"), parameterList());
}

// ---- Rastrear Cálculo ----

WizNomRastrear::WizNomRastrear(const ContextoWizardsNomina &contexto, QWidget *parent)
    : WizNomBase(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomRastrear"));
    setWindowTitle(QString::fromUtf8(kWizRasCaption));
    setProperty("ayuda", kWizRasAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizRasTitulo),
                  QString::fromUtf8(kWizRasDescripcion));
    setArrancador("Rastrear");
    // The trace deals with one employee and one concept, so there is no group to filter and the
    // filter page is removed before the second page is added.
    quitaPaginaFiltros();

    m_pagina2 = new QWidget;
    m_pagina2->setObjectName(QStringLiteral("Parametros2"));
    auto *hoja = new QWidget(m_pagina2);
    auto *forma = wizNomProcForma(hoja);
    // Replaces the fixed-width policy of wizNomProcForma so that the lookups and the file path can
    // use the width of the dialog.
    forma->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_empleado = new VelaKeyLookup(hoja);
    m_empleado->setObjectName(QStringLiteral("Empleado"));
    m_concepto = new VelaKeyLookup(hoja);
    m_concepto->setObjectName(QStringLiteral("Concepto"));
    setNumeroGlobal(m_concepto, kGlobalConceptoRastreo);
    m_archivo = new QLineEdit(hoja);
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    m_archivo->setMinimumWidth(330);
    m_archivoSeek = wizNomProcBoton("ArchivoSeek", kWizRasArchivoHint, hoja);
    m_nomParam = new QCheckBox(hoja);
    m_nomParam->setObjectName(QStringLiteral("lNomParam"));
    forma->addRow(QStringLiteral("E&mpleado:"), m_empleado);
    forma->addRow(QStringLiteral("Concepto a &Rastrear:"), m_concepto);
    forma->addRow(QStringLiteral("Arc&hivo:"), wizNomProcConBoton(m_archivo, m_archivoSeek, hoja));
    forma->addRow(QString::fromUtf8("Mostrar &Parámetros de Nómina:"), m_nomParam);
    wizNomProcAgrega(m_pagina2, hoja);
    wizNomProcCuerpo(m_pagina2)->addStretch(1);
    agregaPaginaAntesDeFiltros(m_pagina2, QString::fromUtf8(kWizRasTitulo2),
                               QString::fromUtf8(kWizRasDescripcion2));

    // The program's folder is not writable: the trace goes to the user's documents.
    QString carpeta = m_contexto.carpetaDocumentos ? m_contexto.carpetaDocumentos() : QString();
    if (carpeta.isEmpty()) {
        carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    m_archivo->setText(QDir(carpeta).filePath(QString::fromLatin1(kWizRasArchivo)));
    m_nomParam->setChecked(true);
    if (contexto.proceso.cliente != nullptr) {
        m_empleado->setLookupDataset(&contexto.proceso.cliente->cdsEmpleadoLookUp());
    }
    // Limits the lookup to concepts up to 999. Without the data set the lookup stays unconnected,
    // and the rest of the class checks the pointer again before using it.
    if (m_contexto.conceptos != nullptr) {
        m_concepto->setLookupDataset(m_contexto.conceptos);
        m_concepto->setFiltro(QString::fromLatin1(kWizRasFiltroConceptos));
    }
    connect(m_archivoSeek, &QPushButton::clicked, this, [this] {
        const QString elegido =
            QFileDialog::getSaveFileName(this, QString::fromUtf8(kWizRasArchivoTitulo), m_archivo->text(),
                                         QString::fromUtf8(kWizRasArchivoFiltro));
        if (!elegido.isEmpty()) {
            // Adds ".txt" only when the chosen name has no extension: "calculo" becomes
            // "calculo.txt" and "calculo.log" stays. Cancelling the dialog returns an empty name
            // and keeps the previous path.
            m_archivo->setText(QFileInfo(elegido).suffix().isEmpty() ? elegido + QStringLiteral(".txt")
                                                                     : elegido);
        }
    });
}

// Opens the concept and employee lists as needed and then proposes the keys, in that order so the
// lookups have data when a key is set. Each connection failure is reported on its own and does not
// prevent the remaining steps.
void WizNomRastrear::showEvent(QShowEvent *event)
{
    if (m_contexto.conceptos != nullptr && !m_contexto.conceptos->isActive()) {
        try {
            m_contexto.conceptos->conectar();
        } catch (const Error &error) {
            dialogoError(windowTitle(), error.message(), 0);
        }
    }
    WizNomBase::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kWizRasAdvertencia));
    DmCliente *cliente = contexto().cliente;
    if (cliente != nullptr) {
        try {
            if (!cliente->cdsEmpleadoLookUp().isActive()) {
                cliente->cdsEmpleadoLookUp().conectar();
            }
        } catch (const Error &error) {
            dialogoError(windowTitle(), error.message(), 0);
        }
        // Proposes the client's current employee when there is one; a value of 0 or less leaves
        // the lookup as it was.
        if (cliente->empleado() > 0) {
            m_empleado->setLlave(QString::number(cliente->empleado()));
        }
    }
    // An empty or non-numeric key converts to 0 and gets the default concept. A concept already
    // present, for example from an earlier showing, is kept.
    if (m_concepto->llave().trimmed().toInt() == 0) {
        m_concepto->setLlave(QString::number(kWizRasConceptoInicial));
    }
}

// The results file is the one value checked here, on leaving the second page forwards. A path made
// only of blanks counts as empty.
void WizNomRastrear::wizardBeforeMove(int &, bool &canMove)
{
    if (wizard().adelante() && wizardControl()->currentWidget() == m_pagina2 &&
        m_archivo->text().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kWizRasSinArchivo), m_archivo);
    }
}

// Sends the selected concept and employee with their descriptions, plus the concept's formula read
// from the data set. Keys are converted to integers for the process, so an empty key travels as 0,
// while the readable descriptions keep the key text.
void WizNomRastrear::cargaParametros()
{
    WizNomBase::cargaParametros();
    const int concepto = m_concepto->llave().trimmed().toInt();
    QString formula;
    // locate() needs an open data set and makes the concept's row current, so the formula has to
    // be read right after it. If the concept or the field is not found, the formula is sent empty.
    if (m_contexto.conceptos != nullptr && m_contexto.conceptos->isActive() &&
        m_contexto.conceptos->locate(QStringLiteral("CO_NUMERO"), OleVariant(concepto))) {
        if (const Field *f = m_contexto.conceptos->findField(QStringLiteral("CO_FORMULA"))) {
            formula = f->asString();
        }
    }
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("NumeroConcepto"), concepto);
    p.addString(QStringLiteral("DesConcepto"), m_concepto->descripcion());
    p.addString(QStringLiteral("Formula"), formula);
    p.addBoolean(QStringLiteral("MostrarNomParam"), m_nomParam->isChecked());
    p.addBoolean(QStringLiteral("MuestraScript"), false);
    p.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    p.addInteger(QStringLiteral("Empleado"), m_empleado->llave().trimmed().toInt());
    p.addString(QStringLiteral("Nombre"), m_empleado->descripcion());
    descripciones().addString(QStringLiteral("Empleado"), m_empleado->llave());
    descripciones().addString(QString::fromUtf8("Código concepto"), m_concepto->llave());
}

// ---- The factory ----

const std::vector<int> &procesosWizardsNomina()
{
    static const std::vector<int> procesos = {17, 18, 22, 23, 26, 28, 30, 31, 32, 38, 59};
    return procesos;
}

// Creates the wizard for the process number, shows it and returns the result of muestraWizard.
// Wizards that need just the general process data receive contexto.proceso; those defined here
// take the whole context for its data sets and functions.
bool muestraWizardNomina(int proceso, const ContextoWizardsNomina &contexto)
{
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    case 17:
        wizard = std::make_unique<WizNomCalcular>(contexto.proceso);
        break;
    // One class covers these three processes and tells them apart by the number it receives.
    case 18:
    case 22:
    case 26:
        wizard = std::make_unique<WizNomSimple>(proceso, contexto.proceso);
        break;
    case 23:
    case 38:
        // The comparison yields the mode flag: 38 recalculates the accumulations and 23 clears
        // them.
        wizard = std::make_unique<WizNomAcumulados>(proceso == 38, contexto);
        break;
    case 28:
        wizard = std::make_unique<WizNomLiquidacionGlobal>(contexto.proceso);
        break;
    case 30:
        wizard = std::make_unique<WizNomRastrear>(contexto);
        break;
    case 31:
    case 59:
        // Here 59 re-numbers receipts already numbered and 31 numbers them for the first time.
        wizard = std::make_unique<WizNomFoliarRecibos>(proceso == 59, contexto);
        break;
    case 32:
        wizard = std::make_unique<WizNomDefinirPeriodos>(contexto.proceso);
        break;
    default:
        // Raises an Error with the number in its text, so an unknown process never reaches
        // muestraWizard with a null pointer.
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de nómina").arg(proceso));
    }
    // The wizard belongs to this function and is destroyed on return, so nothing may keep a
    // pointer to it once muestraWizard has finished.
    return muestraWizard(*wizard);
}

} // namespace cardo
