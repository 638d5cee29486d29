/*
 * Builds the payroll wizards that read movements, accumulated amounts and paid receipts from a
 * text file, and the one that writes a period's movements to such a file. The importers share one
 * base: leaving the file page forward checks the name, then the subclass's verifica() has the file
 * parsed through cargaArchivo() and shows the rejected rows from the process module's data set.
 * The exporter checks just its own page. Each wizard's cargaParametros() fills both the parameters
 * for the process and the summary, and in the importers it also runs before every parse.
 * muestraWizardMovimientos() turns a process number into the wizard to show.
 */
#include "nomina/widgets/wizards_movimientos.h"

#include "foundation/client_data_set.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/muestra_grid_select.h"
#include "session/dm_cliente.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_fecha.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace cardo {

namespace {

// Texts of the import wizards.
const char *const kMovNomCaption = "Importar Movimientos de Nómina";
const char *const kMovNomTitulo = "Importar movimientos de nómina";
const char *const kMovNomDescripcion =
    " Proceso que importa los movimientos de nómina a un periodo, de los conceptos que se indiquen.";
const int kMovNomAyuda = 33411;
const char *const kMovAcuCaption = "Importar Acumulados";
const char *const kMovAcuTitulo = "Importar acumulados";
const char *const kMovAcuDescripcion =
    " Proceso que importa los acumulados mensuales de los conceptos que se indiquen.";
const char *const kMovAcuGrupoMes = " Mes Activo ";
const int kMovAcuAyuda = 33424;
const char *const kMovImpArchivoTitulo = "Archivo";
const char *const kMovImpArchivoDescripcion = "Seleccione los parámetros de carga de archivo.";
const char *const kMovImpAdvertencia =
    "Al aplicar el proceso se realizará el registro de los movimientos que "
    "contiene el archivo de texto importado.";
const char *const kMovImpBuscaHint = "Buscar archivo a importar";
const char *const kMovImpFiltro = "ASCII Movimientos (*.dat);;Todos (*.*)";
const char *const kMovImpVerificando = "Verificando Archivo ...";
const char *const kMovImpSinArchivo = "Debe especificarse un archivo a importar";
const char *const kMovImpNoExiste = "El archivo %1 no existe";
// %1 takes the trimmed file name. The receipts wizard has its own wording of these messages, and
// the shared base gets whichever set its subclass passes to the constructor.
const char *const kMovImpYaVerificado = "El archivo %1 ya fué verificado !\nVolver a verificar ?";
const char *const kMovImpErrores = "Lista de Errores Detectados";
const char *const kMovImpListaMovimientos = "ImportarMovGetListaASCII";

// Texts of the receipts-paid wizard.
const char *const kMovPagCaption = "Importar Pago de Recibos";
const char *const kMovPagTitulo = "Importar pago de recibos";
const char *const kMovPagDescripcion =
    "Proceso que modifica el estatus de pagado a no pagado de los recibos que "
    "corresponden a un período de nómina.";
const char *const kMovPagTitulo2 = "Parámetros";
const char *const kMovPagDescripcion2 = " Complete los parámetros para indicar la información del proceso.";
const char *const kMovPagAdvertencia =
    "Al aplicar el proceso se modificará el estatus de los recibos indicados.";
const char *const kMovPagArchivo = "RECIBOS.DAT";
const char *const kMovPagBuscaHint = "Buscar Archivo de Importación";
const char *const kMovPagBuscaTitulo = "Seleccione el Archivo a Importar";
const char *const kMovPagFiltro = "Archivos de Datos (*.dat);;Archivos de Texto (*.txt);;Todos (*.*)";
const char *const kMovPagSinArchivo = "Debe Especificarse un Archivo a Importar.";
const char *const kMovPagNoExiste = "El Archivo %1 no existe.";
const char *const kMovPagYaVerificado = "El Archivo %1 ya fué verificado !\nvolver a verificar ?";
const char *const kMovPagSeleccione = "Seleccione Los Empleados Deseados";
const char *const kMovPagSinCalcular = "La Nómina No Ha Sido Calculada Completamente";
const char *const kMovPagLista = "ImportarPagoRecibosGetListaASCII";
const char *const kMovPagListaEmpleados = "ImportarPagoRecibosGetLista";
const int kMovPagAyuda = 33421;

// Texts of the export wizard.
const char *const kMovExpCaption = "Exportar Movimientos de Nómina";
const char *const kMovExpTitulo = " Exportar movimientos de nómina";
const char *const kMovExpDescripcion = "Proceso que genera un archivo con extensión .dat que contiene los "
                                       "movimientos de un periodo de nómina.";
const char *const kMovExpArchivoDescripcion = "Seleccione los parámetros del archivo.";
const char *const kMovExpAdvertencia =
    "Al aplicar el proceso se efectuará la exportación de todos los montos "
    "de la nómina hacia el archivo especificado.";
const char *const kMovExpArchivo = "Movimien.Dat";
const char *const kMovExpSinArchivo = "El nombre del archivo no puede quedar vacío";
const char *const kMovExpReemplaza = "El archivo %1 ya xiste\n¿ Desea reemplazarlo ? ";
const char *const kMovExpNinguno = "Excepciones de Dias/Horas tiene que estar checado o Montos diferente de "
                                   "ninguno";
const int kMovExpAyuda = 33412;
// Index in the amounts combo, not a code of its own, so it holds only while the fixed list
// lfHorasDias keeps that entry third.
const int kMovExpMontosNinguno = 2;

QComboBox *wizMovCombo(const char *nombre, ListasFijas lista, QWidget *padre)
{
    // The texts come from a fixed list in its own order, and callers send currentIndex() as the
    // parameter, so sorting or filtering the items here would change the values sent.
    auto *combo = new QComboBox(padre);
    combo->setObjectName(QString::fromLatin1(nombre));
    QStringList textos;
    llenaListaFija(lista, textos);
    combo->addItems(textos);
    combo->setMinimumWidth(220);
    return combo;
}

// The file edit and its search button, in one row of the form.
QLineEdit *wizMovArchivo(QFormLayout *forma, const char *etiqueta, QPushButton *&boton, QWidget *padre)
{
    auto *fila = new QWidget(padre);
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    auto *edit = new QLineEdit(fila);
    edit->setObjectName(QStringLiteral("sArchivo"));
    edit->setMinimumWidth(330);
    // The button goes back through the reference parameter while the edit is the return value;
    // both belong to the row widget, and the caller connects the click.
    boton = new QPushButton(QStringLiteral("..."), fila);
    boton->setObjectName(QStringLiteral("BGuardaArchivo"));
    boton->setToolTip(QString::fromUtf8(kMovImpBuscaHint));
    // A push button in a dialog is auto-default in Qt, so without this Enter in the page could
    // open the file dialog instead of pressing the wizard's own button.
    boton->setAutoDefault(false);
    boton->setFixedWidth(36);
    h->addWidget(edit);
    h->addWidget(boton);
    forma->addRow(QString::fromUtf8(etiqueta), fila);
    return edit;
}

// A page of the wizard with a form on it; the form is returned.
QFormLayout *wizMovPagina(QWidget *pagina, const char *nombre)
{
    pagina->setObjectName(QString::fromLatin1(nombre));
    auto *cuerpo = new QVBoxLayout(pagina);
    cuerpo->setContentsMargins(16, 10, 16, 10);
    auto *hoja = new QWidget(pagina);
    auto *forma = new QFormLayout(hoja);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keeps the combos and edits at their size hint instead of stretching them over the width of
    // the page.
    forma->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    cuerpo->addWidget(hoja);
    // Takes up the spare height so that the form stays at the top of the page.
    cuerpo->addStretch(1);
    return forma;
}

// Opens the file-open dialog at the edit's file; the choice replaces the edit's text.
void wizMovEligeArchivo(QWidget *dueno, QLineEdit *edit, bool guardar)
{
    // The same filter serves for opening and saving. The receipts wizard does not use this helper
    // because it has its own title and filter.
    const QString filtro = QString::fromUtf8(kMovImpFiltro);
    const QString elegido = guardar ? QFileDialog::getSaveFileName(dueno, QString(), edit->text(), filtro)
                                    : QFileDialog::getOpenFileName(dueno, QString(), edit->text(), filtro);
    // Qt returns an empty string when the dialog is cancelled, and the edit then keeps what it
    // had.
    if (!elegido.isEmpty()) {
        // A name without an extension gets ".dat": "datos/enero" becomes "datos/enero.dat", while
        // "datos/enero.txt" stays as chosen. A name typed straight into the edit does not pass
        // through here.
        edit->setText(QFileInfo(elegido).suffix().isEmpty() ? elegido + QStringLiteral(".dat") : elegido);
    }
}

// A column of the import grids: the field and its caption.
struct WizMovColumna
{
    // The field name is read as Latin-1 and the caption as UTF-8, so accents belong in captions
    // and not in field names.
    const char *campo;
    const char *caption;
};

// Shows only the grid's columns, with their captions.
void wizMovPreparaCampos(ClientDataSet &ds, std::initializer_list<WizMovColumna> columnas)
{
    // Hides everything first, so the same data set can be prepared again with another set of
    // columns. Only visibility and captions change: the order of the list given does not move any
    // column.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const WizMovColumna &c : columnas) {
        // A column the data set does not have is skipped without an error, so a misspelt field
        // name shows up just as a missing column.
        if (Field *f = ds.findField(QString::fromLatin1(c.campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(c.caption));
        }
    }
    // Applies whether or not the caller listed the amount; lists without that field are left
    // alone.
    if (Field *monto = ds.findField(QStringLiteral("MO_MONTO"))) {
        monto->setDisplayFormat(QStringLiteral("#,0.00"));
    }
}

// The error list of an import: the parsed lines in error, read-only.
class NomImportarGridShow final : public BaseGridShow
{
public:
    explicit NomImportarGridShow(const char *nombre)
    {
        setObjectName(QString::fromLatin1(nombre));
        setWindowTitle(QString::fromUtf8(kMovImpErrores));
        // Room for the description of the errors, the column that matters.
        resize(860, 420);
    }
};

// Shows the rows in error of the process module's list; true when the user accepted them (OK).
bool wizMovMuestraErrores(ClientDataSet &ds, const char *nombre,
                          std::initializer_list<WizMovColumna> columnas)
{
    // The filter has to be on before the grid opens, as the grid shows the data set itself and not
    // a copy of the rejected rows.
    ImportaArchivo::filtraErrores(ds, true);
    // Lifts the filter on each way out, an exception included. The data set belongs to the process
    // module and is used after this function, so a filter left on would hide the good rows from
    // the next step.
    const auto quita = qScopeGuard([&ds] { ImportaArchivo::filtraErrores(ds, false); });
    wizMovPreparaCampos(ds, columnas);
    // The grid is made by a factory so that it can carry the object name of the wizard that asked
    // for it; the captured name must outlive the call, which the string literals passed here do.
    return muestraGridShow(ds, [nombre] {
        return std::unique_ptr<BaseGridShow>(std::make_unique<NomImportarGridShow>(nombre));
    });
}

// Runs a parse of the file with the panel shown and the hourglass on; a failure of the reader or
// of the server is shown on the control and gives false, with nothing sent when the file could
// not be read.
template <class Llamada>
bool wizMovConPanel(CxBaseWizard &wizard, QWidget *panel, QWidget *control, Llamada llamada)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    panel->show();
    // The parse blocks the event loop, so the panel would not be painted until it had ended;
    // repaint() draws it at once.
    panel->repaint();
    // Hides the panel and takes back the cursor on success, on a caught Error and on any other
    // exception. Override cursors stack in Qt, so each set needs exactly one restore.
    const auto restaura = qScopeGuard([panel] {
        panel->hide();
        QApplication::restoreOverrideCursor();
    });
    try {
        llamada();
    } catch (const Error &error) {
        // Runs while the guard is still pending, so the message comes up before the panel is
        // hidden and the cursor restored. Exceptions that are not an Error pass through to the
        // caller.
        return wizard.errorEnControl(error.message(), control);
    }
    return true;
}

} // namespace

// ---- The file imports ----

WizNomArchivoImporta::WizNomArchivoImporta(const ContextoWizardNomina &contexto, Textos textos,
                                           QWidget *parent)
    : WizNomBase(contexto, parent)
    , m_textos(textos)
{
    // Created without a parent: each subclass adds it to the form of its file page, which takes
    // ownership.
    auto *panel = new QLabel(QString::fromUtf8(kMovImpVerificando));
    panel->setObjectName(QStringLiteral("PanelAnimation"));
    // A widget hidden explicitly stays hidden when its parent is shown, so the panel does not
    // appear with the page but only when a parse shows it.
    panel->hide();
    m_panel = panel;
}

// Gate of the file page, shared by the importers. It sets canMove when it refuses or has verified,
// and otherwise leaves the value it was given. The order matters: an empty name, then a missing
// file, then the question about a file already verified, and only then the costly parse.
void WizNomArchivoImporta::wizardBeforeMove(int &, bool &canMove)
{
    // Going back, or forward from another page, needs no check of the file.
    if (!wizard().adelante() || wizardControl()->currentWidget() != m_paginaArchivo) {
        return;
    }
    const QString nombre = m_archivo->text().trimmed();
    if (nombre.isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(m_textos.sinArchivo), m_archivo);
        return;
    }
    // isFile() is false for a directory too, so a folder's path gets the same message as a missing
    // file.
    if (!QFileInfo(nombre).isFile()) {
        canMove = errorEnControl(QString::fromUtf8(m_textos.noExiste).arg(nombre), m_archivo);
        return;
    }
    // Only the name is compared, not the content, so the user is asked whether to read it again.
    // With "datos.dat" verified, coming back and going on asks; after changing the edit to
    // "otros.dat" the parse runs without asking. Answering no leaves canMove as it came and keeps
    // the list already loaded.
    if (nombre == m_archivoVerif &&
        !dialogoAdvertenciaSiNo(windowTitle(), QString::fromUtf8(m_textos.yaVerificado).arg(nombre), 0,
                                MsgDlgBtn::mbYes)) {
        return;
    }
    // Forgotten before the new attempt: if verifica() fails or the user cancels, the data set may
    // no longer match the earlier success, and the next move must parse without offering to skip
    // it.
    m_archivoVerif.clear();
    canMove = verifica();
    if (canMove) {
        m_archivoVerif = nombre;
    }
}

// Common first half of each verifica(): rebuilds the parameters and asks for the named list. True
// means the parse ran, not that the rows are right; the caller still has to look at errorCount().
bool WizNomArchivoImporta::cargaArchivo(const char *lista)
{
    const ContextoWizardNomina &c = contexto();
    // Both modules are needed, as the starter fetches the list and the caller reads the rows from
    // the process module. Checking here lets verifica() use them without a test of its own.
    if (c.procesos == nullptr || c.arrancadores == nullptr) {
        return errorEnControl(QStringLiteral("No hay un módulo de procesos"), m_archivo);
    }
    // Starts from an empty list so that nothing from an earlier attempt remains; cargaParametros()
    // is virtual and adds the values of the actual wizard.
    parameterList() = VelaParams();
    cargaParametros();
    return wizMovConPanel(*this, m_panel, m_archivo, [this, &c, lista] {
        c.arrancadores->listas().getListaASCII(QString::fromLatin1(lista), parameterList(), true);
    });
}

// ---- Importar Movimientos de Nómina / Importar Acumulados ----

WizNomImportarMov::WizNomImportarMov(bool acumulados, const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomArchivoImporta(contexto, {kMovImpSinArchivo, kMovImpNoExiste, kMovImpYaVerificado}, parent)
    , m_acumulados(acumulados)
{
    // One class serves both imports, and the flag picks texts, starter, controls and parameters.
    // The starter's name must belong to the same variant as the parameters that cargaParametros()
    // writes for it.
    setObjectName(acumulados ? QStringLiteral("WizNomImportarMovAcumuladosRS")
                             : QStringLiteral("WizNomImportarMov"));
    setWindowTitle(QString::fromUtf8(acumulados ? kMovAcuCaption : kMovNomCaption));
    setProperty("ayuda", acumulados ? kMovAcuAyuda : kMovNomAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(acumulados ? kMovAcuTitulo : kMovNomTitulo),
                  QString::fromUtf8(acumulados ? kMovAcuDescripcion : kMovNomDescripcion));
    setArrancador(acumulados ? "ImportarAcumuladosRS" : "ImportarMov");
    quitaPaginaFiltros();

    DmCliente *cliente = contexto.cliente;
    // Without a client the period is a default one, and the year and month below fall back to
    // fixed values.
    const DatosPeriodo activo = cliente != nullptr ? cliente->getDatosPeriodoActivo() : DatosPeriodo();
    if (acumulados) {
        ocultaPeriodo();
        auto *grupo = new QGroupBox(QString::fromUtf8(kMovAcuGrupoMes), paginaParametros());
        grupo->setObjectName(QStringLiteral("GBMesActivo"));
        auto *forma = new QFormLayout(grupo);
        auto *mes = new QLabel(WizNomBase::textoMes(activo.mes), grupo);
        mes->setObjectName(QStringLiteral("MesActivo"));
        forma->addRow(QStringLiteral("Mes:"), mes);
        // Needs the parameters page to be laid out by a QVBoxLayout; index 0 puts the group above
        // what the page already has.
        qobject_cast<QVBoxLayout *>(paginaParametros()->layout())->insertWidget(0, grupo);
    }

    m_paginaArchivo = new QWidget;
    QFormLayout *forma = wizMovPagina(m_paginaArchivo, "Archivo");
    m_archivo = wizMovArchivo(forma, "A&rchivo:", m_buscaArchivo, m_paginaArchivo);
    setNumeroGlobal(m_archivo, kGlobalArchivo);
    m_operacion = wizMovCombo("iOperacion", ListasFijas::lfOperacionMontos, m_paginaArchivo);
    forma->addRow(QStringLiteral("Operación con &Montos:"), m_operacion);
    m_formato = wizMovCombo("iFormato", ListasFijas::lfFormatoASCII, m_paginaArchivo);
    forma->addRow(QStringLiteral("Tipo de &Formato:"), m_formato);
    if (acumulados) {
        // The year and month exist only in the accumulated variant, the check box only in the
        // other. Code that touches them must branch on m_acumulados, as cargaParametros() does.
        m_yearAcum = new QSpinBox(m_paginaArchivo);
        m_yearAcum->setObjectName(QStringLiteral("YearAcum"));
        m_yearAcum->setRange(1900, 2999);
        // 1900 is the lower end of the range set above and stands in when there is no active year.
        m_yearAcum->setValue(activo.year > 0 ? activo.year : 1900);
        forma->addRow(QStringLiteral("Añ&o:"), m_yearAcum);
        m_mesAcum = wizMovCombo("MesAcum", ListasFijas::lfMes13, m_paginaArchivo);
        // Months run from 1 to 13 and the combo from 0 to 12: month 13 selects index 12, and a
        // month outside the range selects the first entry.
        m_mesAcum->setCurrentIndex(activo.mes >= 1 && activo.mes <= 13 ? activo.mes - 1 : 0);
        forma->addRow(QStringLiteral("M&es:"), m_mesAcum);
    } else {
        m_noIncapacitados = new QCheckBox(m_paginaArchivo);
        m_noIncapacitados->setObjectName(QStringLiteral("CBNoIncapacitados"));
        forma->addRow(QStringLiteral("No &importar empleados incapacitados:"), m_noIncapacitados);
    }
    // The progress label gets its parent here; it spans the whole row and stays hidden until a
    // parse.
    forma->addRow(m_panel);
    agregaPaginaAntesDeFiltros(m_paginaArchivo, QString::fromUtf8(kMovImpArchivoTitulo),
                               QString::fromUtf8(kMovImpArchivoDescripcion));
    advertencia()->setText(QString::fromUtf8(kMovImpAdvertencia));
    connect(m_buscaArchivo, &QPushButton::clicked, this,
            [this] { wizMovEligeArchivo(this, m_archivo, false); });
}

// Gives false when the parse fails or the user rejects the list of errors, and either keeps the
// wizard on the file page. A file without errors is accepted without showing anything.
bool WizNomImportarMov::verifica()
{
    if (!cargaArchivo(kMovImpListaMovimientos)) {
        return false;
    }
    const ContextoWizardNomina &c = contexto();
    ClientDataSet &ds = c.procesos->cdsDataSet();
    bool aceptado = true;
    if (c.procesos->errorCount() >= 1) {
        // The two lists differ in one column: the accumulated import shows the legal entity where
        // the movements import shows the reference.
        aceptado = m_acumulados ? wizMovMuestraErrores(ds, "NomImportarMovAcuRazonSocialGridShow",
                                                       {{"RENGLON", "Renglón"},
                                                        {"CB_CODIGO", "Empleado"},
                                                        {"CO_NUMERO", "Concepto"},
                                                        {"MO_MONTO", "Monto"},
                                                        {"RS_CODIGO", "Razón Social"},
                                                        {"NUM_ERROR", "Errores"},
                                                        {"DESC_ERROR", "Descripción de Errores"}})
                                : wizMovMuestraErrores(ds, "NomImportarMovGridShow",
                                                       {{"RENGLON", "Renglón"},
                                                        {"CB_CODIGO", "Empleado"},
                                                        {"CO_NUMERO", "Concepto"},
                                                        {"MO_MONTO", "Monto"},
                                                        {"MO_REFEREN", "Referencia"},
                                                        {"NUM_ERROR", "Errores"},
                                                        {"DESC_ERROR", "Descripción de Errores"}});
    }
    return aceptado;
}

// Runs before the parse as well as for the process, so it must read everything from the controls
// and not depend on the file having been verified.
void WizNomImportarMov::cargaParametros()
{
    WizNomBase::cargaParametros();
    VelaParams &p = parameterList();
    DmCliente *cliente = contexto().cliente;
    const QString nombre = m_archivo->text().trimmed();
    p.addString(QStringLiteral("Archivo"), nombre);
    p.addInteger(QStringLiteral("Operacion"), m_operacion->currentIndex());
    // Tells the two imports apart, since both ask for the same list: 1 for accumulated amounts, 0
    // for exceptions.
    p.addInteger(QStringLiteral("Importacion"), m_acumulados ? 1 : 0);
    p.addInteger(QStringLiteral("Formato"), m_formato->currentIndex());
    if (m_acumulados) {
        p.addInteger(QStringLiteral("YearAcum"), m_yearAcum->value());
        // Turns the index back into a month, the reverse of the constructor: index 0 is sent as 1
        // and index 12 as 13.
        p.addInteger(QStringLiteral("MesAcum"), m_mesAcum->currentIndex() + 1);
        p.addBoolean(QStringLiteral("NoIncapacitados"), false);
        // The permission is read from the session each time; without a client it is sent as false.
        // The movements import sends false whatever the user's rights.
        p.addBoolean(QStringLiteral("ExcederLimites"),
                     cliente != nullptr && cliente->derechos().tieneDerechoConsulta(kDerechoExcederLimites));
        p.addBoolean(QStringLiteral("LimpiarAcumulados"), false);
        // The accumulated import starts its summary afresh.
        descripciones() = VelaParams();
        descripciones().addString(QStringLiteral("Importar hacia"), QStringLiteral("Acumulados del Mes"));
        descripciones().addInteger(QStringLiteral("Año de acumulados"), m_yearAcum->value());
        descripciones().addInteger(QStringLiteral("Mes de acumulados"), m_mesAcum->currentIndex() + 1);
    } else {
        // Both variants send the same set of names, so the ones with no control here get fixed
        // values: the session's default year, or 0 without a client, and month 0.
        p.addInteger(QStringLiteral("YearAcum"), cliente != nullptr ? cliente->yearDefault() : 0);
        p.addInteger(QStringLiteral("MesAcum"), 0);
        p.addBoolean(QStringLiteral("NoIncapacitados"), m_noIncapacitados->isChecked());
        p.addBoolean(QStringLiteral("ExcederLimites"), false);
        // The summary is not cleared in this branch, so these lines follow those the base class
        // wrote.
        descripciones().addString(QStringLiteral("Importar hacia"), QStringLiteral("Excepciones"));
    }
    descripciones().addString(QStringLiteral("Archivo"), nombre);
    descripciones().addString(QStringLiteral("Operación con montos"), m_operacion->currentText());
    descripciones().addString(QStringLiteral("Tipo de formato"), m_formato->currentText());
    if (!m_acumulados) {
        descripciones().addBoolean(QStringLiteral("No importar incapacitados"),
                                   m_noIncapacitados->isChecked());
    }
}

bool WizNomImportarMov::ejecutarWizard()
{
    // The rows in error never reach the process: the starter sends only the others.
    return WizNomBase::ejecutarWizard();
}

// ---- Exportar Movimientos de Nómina ----

WizNomExportarMov::WizNomExportarMov(const ContextoWizardNomina &contexto, const QString &carpeta,
                                     QWidget *parent)
    : WizNomBase(contexto, parent)
{
    setObjectName(QStringLiteral("WizNomExportarMov"));
    setWindowTitle(QString::fromUtf8(kMovExpCaption));
    setProperty("ayuda", kMovExpAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kMovExpTitulo),
                  QString::fromUtf8(kMovExpDescripcion));
    setArrancador("ExportarMov");
    quitaPaginaFiltros();

    m_paginaArchivo = new QWidget;
    QFormLayout *forma = wizMovPagina(m_paginaArchivo, "Parametros2");
    m_archivo = wizMovArchivo(forma, "&Archivo:", m_buscaArchivo, m_paginaArchivo);
    // With a folder "salida" the proposal is "salida/Movimien.Dat"; without one it is the bare
    // name, which resolves against the current directory.
    m_archivo->setText(carpeta.isEmpty() ? QString::fromLatin1(kMovExpArchivo)
                                         : QDir(carpeta).filePath(QString::fromLatin1(kMovExpArchivo)));
    m_diasHoras = new QCheckBox(m_paginaArchivo);
    m_diasHoras->setObjectName(QStringLiteral("lDiasHoras"));
    m_diasHoras->setChecked(true);
    forma->addRow(QStringLiteral("&Excepciones Días/Horas:"), m_diasHoras);
    m_montos = wizMovCombo("iMontos", ListasFijas::lfHorasDias, m_paginaArchivo);
    // Starts on an entry other than the "none" at index 2, so together with the box checked above
    // the defaults pass the check in wizardBeforeMove().
    m_montos->setCurrentIndex(1);
    forma->addRow(QStringLiteral("Tipo de &Montos:"), m_montos);
    m_formato = wizMovCombo("iTipoFormato", ListasFijas::lfFormatoASCII, m_paginaArchivo);
    forma->addRow(QStringLiteral("Tipo de &Formato:"), m_formato);
    agregaPaginaAntesDeFiltros(m_paginaArchivo, QString::fromUtf8(kMovImpArchivoTitulo),
                               QString::fromUtf8(kMovExpArchivoDescripcion));
    connect(m_buscaArchivo, &QPushButton::clicked, this,
            [this] { wizMovEligeArchivo(this, m_archivo, true); });
}

void WizNomExportarMov::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    // Written after the base handler has run, so this text stands whatever that handler put in the
    // label.
    advertencia()->setText(QString::fromUtf8(kMovExpAdvertencia));
}

// Same gate as the importers', but nothing is parsed: it checks the name, an existing target and
// that there is something to export. canMove is only ever set to false here.
void WizNomExportarMov::wizardBeforeMove(int &, bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != m_paginaArchivo) {
        return;
    }
    const QString nombre = m_archivo->text().trimmed();
    if (nombre.isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kMovExpSinArchivo), m_archivo);
        return;
    }
    // The proposed answer is No, so pressing Enter does not agree to replace an existing file.
    // Declining puts the focus on the name so that another can be typed.
    if (QFileInfo(nombre).exists() &&
        !dialogoAdvertenciaSiNo(windowTitle(), QString::fromUtf8(kMovExpReemplaza).arg(nombre), 0,
                                MsgDlgBtn::mbNo)) {
        m_archivo->setFocus();
        canMove = false;
        return;
    }
    // Refused only when both sources are off. Days/hours unchecked with amounts at index 1 goes
    // on; unchecked with index 2 stops, as the file would have no content.
    if (!m_diasHoras->isChecked() && m_montos->currentIndex() == kMovExpMontosNinguno) {
        canMove = errorEnControl(QString::fromUtf8(kMovExpNinguno), m_diasHoras);
    }
}

// Here the file is the output, so its name travels as a parameter with the choices of what to
// write; the summary shows the combos' texts where the process gets their indices.
void WizNomExportarMov::cargaParametros()
{
    WizNomBase::cargaParametros();
    VelaParams &p = parameterList();
    const QString nombre = m_archivo->text().trimmed();
    p.addString(QStringLiteral("Archivo"), nombre);
    p.addBoolean(QStringLiteral("DiasHoras"), m_diasHoras->isChecked());
    p.addInteger(QStringLiteral("TipoMonto"), m_montos->currentIndex());
    p.addInteger(QStringLiteral("Formato"), m_formato->currentIndex());
    descripciones().addString(QStringLiteral("Archivo"), nombre);
    descripciones().addBoolean(QStringLiteral("Excepciones Días/Horas:"), m_diasHoras->isChecked());
    descripciones().addString(QStringLiteral("Tipo de Montos"), m_montos->currentText());
    descripciones().addString(QStringLiteral("Tipo de formato"), m_formato->currentText());
}

// ---- Importar Pago de Recibos ----

namespace {

// The employees of the receipts file, from which the user may take some out.
class NomImportarPagoRecibosGridSelect final : public BasicoGridSelect
{
public:
    NomImportarPagoRecibosGridSelect()
    {
        setObjectName(QStringLiteral("NomImportarPagoRecibosGridSelect"));
        setWindowTitle(QString::fromUtf8(kMovPagSeleccione));
    }
};

// The payment date as "dd/mmm/yy", "Sin Pagar" for a receipt without one.
void wizRecTextoFecha(ClientDataSet &ds)
{
    // Changes only the text shown: the field still holds the date, and an empty one still means
    // unpaid. The handler captures nothing, so it can safely outlive this call on the field.
    if (Field *fecha = ds.findField(QStringLiteral("NO_FEC_PAG"))) {
        fecha->events().onGetText = [](const Field &f, bool) {
            return f.asDateTime().isEmpty() ? QStringLiteral("Sin Pagar")
                                            : formatDateTime(QStringLiteral("dd/mmm/yy"), f.asDateTime());
        };
    }
}

} // namespace

WizNomPagoRecibos::WizNomPagoRecibos(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomArchivoImporta(contexto, {kMovPagSinArchivo, kMovPagNoExiste, kMovPagYaVerificado}, parent)
{
    setObjectName(QStringLiteral("WizNomPagoRecibos"));
    setWindowTitle(QString::fromUtf8(kMovPagCaption));
    setProperty("ayuda", kMovPagAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kMovPagTitulo),
                  QString::fromUtf8(kMovPagDescripcion));
    setArrancador("ImportarPagoRecibos");
    quitaPaginaFiltros();

    m_paginaArchivo = new QWidget;
    QFormLayout *forma = wizMovPagina(m_paginaArchivo, "Parametros2");
    m_archivo = wizMovArchivo(forma, "A&rchivo:", m_buscaArchivo, m_paginaArchivo);
    // Replaces the object name given by the shared helper, as the next lines do with its text and
    // tooltip.
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    m_archivo->setText(QString::fromLatin1(kMovPagArchivo));
    m_buscaArchivo->setToolTip(QString::fromUtf8(kMovPagBuscaHint));
    setNumeroGlobal(m_archivo, kGlobalArchivo);
    m_formato = wizMovCombo("iFormato", ListasFijas::lfFormatoASCII, m_paginaArchivo);
    forma->addRow(QStringLiteral("&Tipo de Formato:"), m_formato);
    auto *marca = new QGroupBox(QStringLiteral("&Marcar Como"), m_paginaArchivo);
    marca->setObjectName(QStringLiteral("nPagados"));
    auto *radios = new QHBoxLayout(marca);
    m_pagados = new QRadioButton(QStringLiteral("Pagados"), marca);
    m_pagados->setObjectName(QStringLiteral("rbPagados"));
    m_noPagados = new QRadioButton(QStringLiteral("No Pagados"), marca);
    m_noPagados->setObjectName(QStringLiteral("rbNoPagados"));
    radios->addWidget(m_pagados);
    radios->addWidget(m_noPagados);
    radios->addStretch(1);
    // Set before the signals are connected, so building the page does not run the handler below;
    // the date therefore starts enabled, which matches "Pagados".
    m_pagados->setChecked(true);
    forma->addRow(marca);
    m_fecha = new VelaFecha(m_paginaArchivo);
    m_fecha->setObjectName(QStringLiteral("fPagados"));
    DmCliente *cliente = contexto.cliente;
    // Without a client the date starts empty.
    m_fecha->setValue(cliente != nullptr ? cliente->fechaDefault() : DateTime());
    forma->addRow(QStringLiteral("&Fecha de Pago:"), m_fecha);
    forma->addRow(m_panel);
    agregaPaginaAntesDeFiltros(m_paginaArchivo, QString::fromUtf8(kMovPagTitulo2),
                               QString::fromUtf8(kMovPagDescripcion2));
    advertencia()->setText(QString::fromUtf8(kMovPagAdvertencia));

    connect(m_buscaArchivo, &QPushButton::clicked, this, [this] {
        const QString elegido = QFileDialog::getOpenFileName(
            this, QString::fromUtf8(kMovPagBuscaTitulo), m_archivo->text(), QString::fromUtf8(kMovPagFiltro));
        if (!elegido.isEmpty()) {
            m_archivo->setText(QFileInfo(elegido).suffix().isEmpty() ? elegido + QStringLiteral(".dat")
                                                                     : elegido);
        }
    });
    // The two radio buttons exclude each other, so watching this one covers both directions of the
    // change.
    connect(m_pagados, &QRadioButton::toggled, this, [this](bool pagados) {
        m_fecha->setEnabled(pagados);
        // Going back to "Pagados" with no date proposes today's, because a receipt marked as paid
        // needs one; a date already there is kept.
        if (pagados && m_fecha->value().isEmpty()) {
            m_fecha->setValue(DateTime::fromQDate(QDate::currentDate()));
        }
        marcaCambio();
    });
    connect(m_fecha, &VelaFecha::valueChanged, this, [this] { marcaCambio(); });
}

// Both the date and the paid mark travel with the list requests, so a list obtained under the old
// values does not answer for the new ones.
void WizNomPagoRecibos::marcaCambio()
{
    // What the receipts are marked as changed: the next move verifies the file again.
    olvidaVerificado();
}

// Works in stages on one data set: parse the file, show its errors, fetch the employees, let the
// user choose. Failing or cancelling at any of them gives false, so the base does not record the
// file as verified and the next move starts again from the parse.
bool WizNomPagoRecibos::verifica()
{
    if (!cargaArchivo(kMovPagLista)) {
        return false;
    }
    const ContextoWizardNomina &c = contexto();
    ClientDataSet &ds = c.procesos->cdsDataSet();
    // The error list is opened only when there are errors, and accepting it means going on without
    // those rows.
    if (c.procesos->errorCount() >= 1 && !wizMovMuestraErrores(ds, "NomImportarPagoRecibosGridShow",
                                                               {{"RENGLON", "Renglón"},
                                                                {"CB_CODIGO", "Empleado"},
                                                                {"CB_DIGITO", "Empresa"},
                                                                {"PE_TIPO", "Tipo Periodo"},
                                                                {"PE_NUMERO", "Periodo"},
                                                                {"NUM_ERROR", "Errores"},
                                                                {"DESC_ERROR", "Descripción de Errores"}})) {
        return false;
    }
    // The rows in error are dropped before the employees are asked for.
    if (!wizMovConPanel(*this, m_panel, m_archivo, [this, &c] {
            // Uses the parameters that cargaArchivo() has just built; they are not cleared or
            // rebuilt between the two requests.
            c.arrancadores->listas().getListaImportacion(QString::fromLatin1(kMovPagListaEmpleados),
                                                         parameterList());
        })) {
        return false;
    }
    // The data set now holds the employees' list, so the columns are chosen again, which also
    // hides those of the error list.
    wizMovPreparaCampos(ds,
                        {{"CB_CODIGO", "Código"}, {"PRETTYNAME", "Nombre"}, {"NO_FEC_PAG", "Fecha Pago"}});
    // Has to follow the request for the employees, because it hooks the field of the list now
    // loaded.
    wizRecTextoFecha(ds);
    ds.first();
    const bool aceptado = muestraGridSelectBasico(
        ds,
        [] {
            return std::unique_ptr<BasicoGridSelect>(std::make_unique<NomImportarPagoRecibosGridSelect>());
        },
        false);
    return aceptado;
}

void WizNomPagoRecibos::cargaParametros()
{
    WizNomBase::cargaParametros();
    VelaParams &p = parameterList();
    const bool pagados = m_pagados->isChecked();
    const QString nombre = m_archivo->text().trimmed();
    // The date is sent empty for "No Pagados" even though the disabled control may still show one.
    p.addDate(QStringLiteral("Fecha"), pagados ? m_fecha->value() : DateTime());
    p.addBoolean(QStringLiteral("Pagado"), pagados);
    p.addInteger(QStringLiteral("Formato"), m_formato->currentIndex());
    p.addString(QStringLiteral("Archivo"), nombre);
    // Stays empty when there is no client, when the company data set is not active or when it
    // lacks the field; the parameter is sent in each case.
    QString digito;
    if (DmCliente *cliente = contexto().cliente; cliente != nullptr && cliente->cdsCompany().isActive()) {
        if (const Field *f = cliente->cdsCompany().findField(QStringLiteral("CM_DIGITO"))) {
            digito = f->asString();
        }
    }
    p.addString(QStringLiteral("DigitoEmpresa"), digito);
    // Drops what the base class wrote, so the summary shows only the lines added here.
    descripciones() = VelaParams();
    descripciones().addString(QStringLiteral("Archivo"), nombre);
    descripciones().addString(QStringLiteral("Tipo de formato"), m_formato->currentText());
    descripciones().addBoolean(QStringLiteral("Marcar pagados"), pagados);
    if (pagados) {
        descripciones().addDate(QStringLiteral("Fecha de pago"), m_fecha->value());
    }
}

// ---- The factory ----

const std::vector<int> &procesosWizardsMovimientos()
{
    // Must agree with the cases of the switch in muestraWizardMovimientos(): a number listed here
    // without a case there would throw. Being static, it is built once and the reference returned
    // stays valid.
    static const std::vector<int> procesos = {24, 25, 58, 202};
    return procesos;
}

// True is whatever muestraWizard() reports for the wizard; false also covers the receipts wizard
// that was refused before opening. The folder matters just to the export.
bool muestraWizardMovimientos(int proceso, const ContextoWizardNomina &contexto, const QString &carpeta)
{
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    // One class handles both numbers: 24 imports the movements and 202, through the flag, the
    // accumulated amounts.
    case 24:
    case 202:
        wizard = std::make_unique<WizNomImportarMov>(proceso == 202, contexto);
        break;
    case 25:
        wizard = std::make_unique<WizNomExportarMov>(contexto, carpeta);
        break;
    case 58:
        // Receipts can be marked only once the payroll is past the partly calculated status. That
        // status itself is refused, and so is having no client, since the period cannot be read
        // then.
        if (contexto.cliente == nullptr ||
            int(contexto.cliente->getDatosPeriodoActivo().status) <= int(StatusPeriodo::spCalculadaParcial)) {
            dialogoInformacion(QString::fromUtf8(kMovPagCaption), QString::fromUtf8(kMovPagSinCalcular), 0);
            return false;
        }
        wizard = std::make_unique<WizNomPagoRecibos>(contexto);
        break;
    default:
        // An unknown number is an error of the caller and not a user's cancel, so it throws
        // instead of returning false.
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de movimientos").arg(proceso));
    }
    return muestraWizard(*wizard);
}

} // namespace cardo
