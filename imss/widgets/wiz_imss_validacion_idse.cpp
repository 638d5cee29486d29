/*
 * Drives the wizard that takes an IDSE acknowledgement PDF from file choice to the start of the
 * process. A change of path loads the document header through the shared reader. Entering the
 * validation page then reads the movements into the caller's data set, and the last page shows the
 * summary. Two paths tie these steps together: m_archivoVerif names the file whose header is
 * shown, m_archivoCargado the file whose movements were read, and the page-move handlers compare
 * them. The reading loop runs on the GUI thread and pumps events, so buttons and page moves can
 * run inside it; m_cargar tells it to stop.
 */
#include "imss/widgets/wiz_imss_validacion_idse.h"

#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/vela_dialogo.h"
#include "imss/archivo_idse.h"
#include "imss/widgets/wiz_imss.h"
#include "process/widgets/vela_cx_wizard.h"
#include "ui/core/vela_text_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace cardo {

namespace {

constexpr int kIdseAyuda = 1000005;

// The box starts 4 pixels after its label: with x = 4 and a label 150 wide, it sits at 158.
// Coordinates are relative to padre, so boxes inside a group move with it.
VelaTextBox *idseCaja(const char *nombre, const QString &etiqueta, QWidget *padre, int x, int y,
                      int anchoEtiqueta, int ancho)
{
    auto *caja = new VelaTextBox(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setGeometry(x + anchoEtiqueta + 4, y, ancho, 22);
    wizImssEtiqueta(etiqueta, caja, padre, x, y, anchoEtiqueta);
    return caja;
}

} // namespace

WizImssValidacionIDSE::WizImssValidacionIDSE(ContextoValidacionIDSE contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    setWindowTitle(QString::fromUtf8("Validación Movimientos IDSE"));
    setContextoAyuda(this, kIdseAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8("Validación de  movimientos IDSE"),
                  QString::fromUtf8(" Este proceso utiliza la Constancia de transmisión de movimientos "
                                    "afiliatorios para certificar en el kardex de los empleados los "
                                    "movimientos que fueron recibidos por el IMSS."));

    QWidget *p = paginaParametros();
    m_archivo = new QLineEdit(p);
    m_archivo->setObjectName(QStringLiteral("sArchivo"));
    m_archivo->setGeometry(84, 10, 360, 22);
    wizImssEtiqueta(QStringLiteral("A&rchivo:"), m_archivo, p, 4, 10, 76);
    m_buscar = new QPushButton(QStringLiteral("..."), p);
    m_buscar->setObjectName(QStringLiteral("BCargaArchivo"));
    m_buscar->setToolTip(QStringLiteral("Buscar Archivo a Importar"));
    m_buscar->setGeometry(448, 9, 36, 24);

    auto *grupo = new QGroupBox(QString::fromUtf8(" Información del Documento:  "), p);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    grupo->setGeometry(8, 42, 476, 176);
    m_tbArchivo = idseCaja("tbArchivoCargado", QStringLiteral("Archivo:"), grupo, 4, 22, 150, 300);
    m_tbLote = idseCaja("tbNumeroLote", QString::fromUtf8("Número de Lote:"), grupo, 4, 48, 150, 140);
    m_tbFecha =
        idseCaja("tbFechaTransmision", QString::fromUtf8("Fecha de Transmisión:"), grupo, 4, 74, 150, 140);
    m_tbRegistro =
        idseCaja("tbRegistroPatron", QStringLiteral("Registro Patronal:"), grupo, 4, 100, 150, 140);
    auto *resumen = new QGroupBox(QStringLiteral(" Movimientos Operados: "), grupo);
    resumen->setObjectName(QStringLiteral("gpResumenMovimientos"));
    resumen->setGeometry(8, 126, 460, 44);
    m_tbAltas = idseCaja("tbMovimientosAltas", QStringLiteral("Altas"), resumen, 4, 16, 40, 56);
    m_tbCambios = idseCaja("tbMovimientosCambios", QStringLiteral("Cambios"), resumen, 110, 16, 54, 56);
    m_tbBajas = idseCaja("tbMovimientosBajas", QStringLiteral("Bajas"), resumen, 232, 16, 40, 56);
    m_tbTotal = idseCaja("tbMovimientosOperados", QStringLiteral("Total"), resumen, 340, 16, 40, 56);

    // Created without a parent; agregaPagina below puts it into the wizard's page stack. The move
    // handlers recognise the page by this pointer, not by its index.
    m_validacion = new QWidget;
    m_validacion->setObjectName(QStringLiteral("Validacion"));
    m_nombreArchivo = new QLabel(QStringLiteral("Archivo:"), m_validacion);
    m_nombreArchivo->setObjectName(QStringLiteral("PanelNombreArchivo"));
    m_nombreArchivo->setGeometry(8, 6, 380, 22);
    m_cancelarCarga = new QPushButton(QStringLiteral("Cancelar"), m_validacion);
    m_cancelarCarga->setObjectName(QStringLiteral("btCancelarCarga"));
    m_cancelarCarga->setToolTip(QStringLiteral("Cancelar carga de archivo"));
    m_cancelarCarga->setGeometry(396, 6, 88, 24);
    m_mensaje = new QLabel(QStringLiteral("Cargando documento ..."), m_validacion);
    m_mensaje->setObjectName(QStringLiteral("PanelMensaje"));
    m_mensaje->setGeometry(8, 34, 476, 22);
    m_progreso = new QProgressBar(m_validacion);
    m_progreso->setObjectName(QStringLiteral("barraProgreso"));
    m_progreso->setGeometry(8, 60, 476, 20);
    m_panelErrores = new QWidget(m_validacion);
    m_panelErrores->setObjectName(QStringLiteral("PanelMovimientosError"));
    m_panelErrores->setGeometry(8, 86, 476, 132);
    m_lbErrores = new QLabel(QStringLiteral("Movimientos con error de lectura:"), m_panelErrores);
    m_lbErrores->setObjectName(QStringLiteral("lbMovNoReconocidos"));
    m_lbErrores->setGeometry(0, 0, 476, 20);
    m_gridErrores = new QTableWidget(0, 3, m_panelErrores);
    m_gridErrores->setObjectName(QStringLiteral("gridNoReconocidos"));
    m_gridErrores->setGeometry(0, 22, 476, 110);
    m_gridErrores->setHorizontalHeaderLabels(
        {QString::fromUtf8("Página"), QStringLiteral("N.S.S."), QStringLiteral("Texto de Referencia")});
    m_gridErrores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridErrores->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_gridErrores->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gridErrores->verticalHeader()->hide();
    m_gridErrores->horizontalHeader()->setSectionsMovable(false);
    m_gridErrores->horizontalHeader()->setStretchLastSection(true);
    m_indiceValidacion =
        agregaPagina(m_validacion, QStringLiteral("Validacion"), QStringLiteral("Validacion del archivo"));
    m_mensaje->hide();
    m_progreso->hide();
    // Must come after the text boxes and the error panel are created: those pointers have no
    // initial value in the class, and limpiaInformacion uses each of them.
    limpiaInformacion();

    setParametrosControl(m_archivo);
    connect(m_buscar, &QPushButton::clicked, this, &WizImssValidacionIDSE::buscaArchivo);
    // textChanged also fires for setText, so a file picked in the dialog and a path typed by hand
    // take the same route. Setting an identical text emits nothing and therefore loads nothing.
    connect(m_archivo, &QLineEdit::textChanged, this, &WizImssValidacionIDSE::archivoCambiado);
    connect(m_cancelarCarga, &QPushButton::clicked, this, &WizImssValidacionIDSE::cancelaCarga);
    wizard().setBeforeMove([this](int &iNewPage, bool &canMove) { wizardBeforeMove(iNewPage, canMove); });
    wizard().setAfterMove([this] { wizardAfterMove(); });
}

WizImssValidacionIDSE::~WizImssValidacionIDSE()
{
    // A reading still going stops with the wizard.
    m_cargar = false;
    // The line edit and the wizard object outlive this destructor body, as they go with the base
    // classes. Cutting the signal and emptying both handlers, whose lambdas hold this, keeps them
    // from calling into an object already half destroyed.
    disconnect(m_archivo, nullptr, this, nullptr);
    wizard().setBeforeMove({});
    wizard().setAfterMove({});
}

void WizImssValidacionIDSE::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    advertencia()->setText(QString::fromUtf8(
        "Al aplicar el proceso se deposita el número de lote y fecha que viene en la Constancia de "
        "transmisión de movimientos afiliatorios en cada movimiento de kardex del empleado "
        "correspondiente para certificar que fue recibido por el IMSS."));
}

// Returns the text exactly as typed. The emptiness checks trim it, but the file lookup, the reader
// and m_archivoVerif get it untrimmed.
QString WizImssValidacionIDSE::ruta() const
{
    return m_archivo->text();
}

void WizImssValidacionIDSE::buscaArchivo()
{
    DialogoArchivo dialogo;
    dialogo.filtro = QStringLiteral("Acrobat PDF (*.pdf)|*.pdf");
    // Storing the path is enough to load it, since the change of text runs archivoCambiado.
    m_archivo->setText(QDir::toNativeSeparators(abreDialogoArchivo(dialogo, ruta(), QStringLiteral("pdf"))));
}

void WizImssValidacionIDSE::archivoCambiado()
{
    const QFileInfo info(ruta());
    // Runs on every keystroke, so an unfinished path is normal and gives no message here. isFile
    // also turns down folders: typing towards a file passes through its parent folder without
    // trying to load it.
    if (!ruta().trimmed().isEmpty() && info.isFile()) {
        // Both inputs stay locked during the load so that the path cannot be changed under the
        // reader.
        m_archivo->setEnabled(false);
        m_buscar->setEnabled(false);
        cargaArchivoIDSE();
        m_archivo->setEnabled(true);
        m_buscar->setEnabled(true);
    } else {
        // Without this the header and m_archivoVerif would still describe the previous document
        // while the edit names something else.
        limpiaInformacion();
    }
}

// Reads just the header data; the movements wait for leeMovimientos. On failure m_archivoVerif
// stays empty, which is what makes wizardBeforeMove hold the user on the first page.
bool WizImssValidacionIDSE::cargaArchivoIDSE()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Needed for muestraFinLectura at the end, which returns early while this is false, as it is
    // after a cancelled reading or a return to the first page.
    m_cargar = true;
    limpiaInformacion();
    cargaParametros();
    bool resultado = false;
    if (m_contexto.archivo != nullptr && m_contexto.archivo->cargar(ruta())) {
        muestraInformacion();
        resultado = true;
    } else {
        // Enabled before the message because a disabled edit cannot take the focus. The wait
        // cursor is also lifted so that the dialog shows the normal one.
        m_archivo->setEnabled(true);
        m_buscar->setEnabled(true);
        QApplication::restoreOverrideCursor();
        QString texto =
            QStringLiteral("El archivo %1 no pudo ser leído, no contiene la información necesaria "
                           "para ser procesado ")
                .arg(ruta());
        if (m_contexto.archivo != nullptr && !m_contexto.archivo->error().isEmpty()) {
            texto += QStringLiteral("\n") + m_contexto.archivo->error();
        }
        errorEnControl(texto, m_archivo);
        // Override cursors form a stack. This one replaces the cursor lifted for the message, so
        // the single restore below balances both the success and the failure path.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        limpiaInformacion();
    }
    QApplication::restoreOverrideCursor();
    muestraFinLectura();
    return resultado;
}

void WizImssValidacionIDSE::limpiaInformacion()
{
    for (VelaTextBox *caja :
         {m_tbArchivo, m_tbLote, m_tbFecha, m_tbRegistro, m_tbAltas, m_tbCambios, m_tbBajas, m_tbTotal}) {
        caja->clear();
    }
    // Emptying both paths forces a new reading after each load. After A.pdf is read both hold
    // A.pdf; loading B.pdf leaves m_archivoVerif = B.pdf and m_archivoCargado empty, so they
    // differ and the validation page reads again.
    m_archivoVerif.clear();
    m_archivoCargado.clear();
    m_panelErrores->hide();
}

// Clears first, so with no reader or no loaded document the boxes stay blank and m_archivoVerif
// stays empty.
void WizImssValidacionIDSE::muestraInformacion()
{
    limpiaInformacion();
    const ArchivoIDSE *a = m_contexto.archivo;
    if (a == nullptr || !a->cargoArchivo()) {
        return;
    }
    m_tbArchivo->setValue(QFileInfo(a->archivo()).fileName());
    m_tbLote->setValue(a->numeroLote());
    m_tbRegistro->setValue(a->registroPatronal());
    m_tbFecha->setValue(fechaNumerica(a->fechaTransmision()));
    m_tbAltas->setValue(QString::number(a->movimientosReingresos()));
    m_tbCambios->setValue(QString::number(a->movimientosCambios()));
    m_tbBajas->setValue(QString::number(a->movimientosBajas()));
    m_tbTotal->setValue(QString::number(a->movimientos()));
    // Marks the header on screen as belonging to this path. It comes after limpiaInformacion,
    // which would erase it.
    m_archivoVerif = ruta();
}

// The result is false in every case, so a caller can assign it straight to canMove to refuse the
// move.
bool WizImssValidacionIDSE::advertenciaEnControl(const QString &mensaje, QWidget *control)
{
    dialogoAdvertencia(windowTitle(), mensaje, 0, MsgDlgBtn::mbOK);
    if (control != nullptr) {
        control->setFocus();
    }
    return false;
}

void WizImssValidacionIDSE::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    Q_UNUSED(iNewPage);
    // Moves backwards are not checked, and a move already refused stays refused.
    if (!canMove || !wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == paginaParametros()) {
        const ArchivoIDSE *a = m_contexto.archivo;
        if (ruta().trimmed().isEmpty()) {
            canMove = errorEnControl(QStringLiteral("Debe especificarse un archivo a importar"), m_archivo);
        } else if (!QFileInfo(ruta()).isFile()) {
            canMove = errorEnControl(QStringLiteral("El archivo %1 no existe").arg(ruta()), m_archivo);
        } else if (a != nullptr && a->movimientos() > 0) {
            // A movement count is not enough: m_archivoVerif must also be set, which shows that
            // the header of the current path was loaded and displayed.
            canMove = !m_archivoVerif.isEmpty();
        } else {
            // Also reached with no reader, and then the batch number in the text is blank. The
            // two-argument arg() replaces both markers in one pass, so a "%2" inside the path is
            // left as it is.
            canMove = advertenciaEnControl(
                QStringLiteral("No es posible continuar con el proceso de validación, el archivo %1 del Lote "
                               "%2 no contiene movimientos operados por IMSS")
                    .arg(ruta(), a != nullptr ? a->numeroLote() : QString()),
                m_archivo);
        }
    } else if (actual == m_validacion) {
        // Holds the user here until the movements of the displayed file have been read to the end;
        // a cancelled reading leaves m_archivoCargado empty.
        canMove = m_archivoCargado == m_archivoVerif;
    }
}

void WizImssValidacionIDSE::wizardAfterMove()
{
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == paginaEjecucion()) {
        // Starts from an empty list because cargaParametros has already added descriptions at each
        // file load; the summary should show the current document.
        descripciones() = VelaParams();
        cargaParametros();
        muestraResumen();
    }
    if (actual == paginaParametros()) {
        // The user can come back here while leeMovimientos is still pumping events. Clearing the
        // flag ends its loop once control returns to it.
        m_cargar = false;
        enfocaParametro();
    } else if (actual == m_validacion && m_archivoCargado != m_archivoVerif) {
        // Entered only while the two paths differ, so going back and forward again with the same
        // file does not repeat the reading.
        if (leeMovimientos()) {
            // Copied after the reading, not before: leeMovimientos calls muestraInformacion, which
            // clears both paths and sets m_archivoVerif anew. It must also precede the page
            // change, since wizardBeforeMove compares the two.
            m_archivoCargado = m_archivoVerif;
            // On to the summary at once; the move from this page has nothing more to check.
            wizard().activa(wizardControl()->indexOf(m_validacion) + 1);
        } else {
            m_archivoCargado.clear();
        }
    }
}

// Returns false when there is nothing to read with or the reading was cancelled, and the caller
// then forgets the file. Lines with errors do not make it fail; they end up in the grid.
bool WizImssValidacionIDSE::leeMovimientos()
{
    m_cargar = true;
    ++m_lecturas;
    ArchivoIDSE *a = m_contexto.archivo;
    if (a == nullptr || !m_contexto.movimientos) {
        return false;
    }
    VelaClientDataSet &ds = m_contexto.movimientos();
    // The reader needs its destination before iniciar and leerMovimiento run.
    a->setDataSetMovimientos(&ds);
    m_gridErrores->setRowCount(0);
    if (!a->iniciar() || a->movimientos() <= 0) {
        return m_cargar;
    }
    muestraInformacion();
    // The header again names the file whose movements are being read.
    QApplication::processEvents();
    preparaLectura();
    while (m_cargar) {
        // The result is the number of movements to add to the progress; anything below 1 ends the
        // reading.
        const int n = a->leerMovimiento();
        if (n < 1) {
            break;
        }
        avanzaLectura(n);
        if (m_alLeerLinea) {
            m_alLeerLinea();
        }
        // Lets the page repaint and the cancel button respond. cancelaCarga runs inside this call,
        // and the loop condition sees its effect straight afterwards.
        QApplication::processEvents();
    }
    // Reached after a cancellation too, so a started reading is closed on either way out of the
    // loop.
    a->terminar();
    // The grid must be filled before muestraFinLectura, which uses its row count to decide whether
    // there were problems.
    llenaErrores();
    muestraFinLectura();
    QApplication::processEvents();
    return m_cargar;
}

// Takes the file name from the header box, so muestraInformacion has to run first. The cancel
// button is enabled last, when the counters and the bar are ready.
void WizImssValidacionIDSE::preparaLectura()
{
    m_cancelarCarga->setEnabled(false);
    m_nombreArchivo->setText(QStringLiteral("Archivo:") + m_tbArchivo->value());
    m_mensaje->setText(QStringLiteral("Leyendo movimientos ... "));
    const int total = m_contexto.archivo != nullptr ? m_contexto.archivo->movimientos() : 0;
    // A maximum of at least 1 matters because a range of 0 to 0 turns QProgressBar into an endless
    // busy indicator.
    m_progreso->setRange(0, std::max(1, total));
    m_progreso->setValue(0);
    m_progreso->show();
    m_countMov = 0;
    m_lbErrores->setEnabled(false);
    m_gridErrores->setEnabled(false);
    m_panelErrores->hide();
    m_mensaje->show();
    m_cancelarCarga->setEnabled(true);
}

void WizImssValidacionIDSE::avanzaLectura(int n)
{
    m_countMov += n;
    const int total = m_contexto.archivo != nullptr ? m_contexto.archivo->movimientos() : 0;
    m_mensaje->setText(QStringLiteral("Leyendo movimientos (%1 de %2) ... ").arg(m_countMov).arg(total));
    // QProgressBar ignores values outside its range, so the sum is capped. With a maximum of 10, a
    // value of 9 and n = 3, the bar goes to 10; a plain 12 would leave it at 9.
    m_progreso->setValue(std::min(m_progreso->maximum(), m_progreso->value() + n));
}

// Rebuilds the grid from the rows whose VALIDO is false. It walks the shared data set itself, so
// the current row is left at the end.
void WizImssValidacionIDSE::llenaErrores()
{
    m_gridErrores->setRowCount(0);
    if (!m_contexto.movimientos) {
        return;
    }
    VelaClientDataSet &ds = m_contexto.movimientos();
    if (!ds.isActive()) {
        return;
    }
    for (ds.first(); !ds.eof(); ds.next()) {
        if (ds.field(QStringLiteral("VALIDO")).asBoolean()) {
            continue;
        }
        const int fila = m_gridErrores->rowCount();
        m_gridErrores->insertRow(fila);
        m_gridErrores->setItem(
            fila, 0, new QTableWidgetItem(QString::number(ds.field(QStringLiteral("PAGINA")).asInteger())));
        m_gridErrores->setItem(fila, 1, new QTableWidgetItem(ds.field(QStringLiteral("NSS")).asString()));
        m_gridErrores->setItem(fila, 2, new QTableWidgetItem(ds.field(QStringLiteral("TEXTO")).asString()));
    }
    m_gridErrores->resizeColumnToContents(0);
    m_gridErrores->resizeColumnToContents(1);
}

void WizImssValidacionIDSE::muestraFinLectura()
{
    m_cancelarCarga->setEnabled(false);
    // After a cancellation the message and the bar keep their last state instead of announcing a
    // loaded document.
    if (!m_cargar) {
        return;
    }
    const int total = m_contexto.archivo != nullptr ? m_contexto.archivo->movimientos() : 0;
    // Two signs of trouble: fewer movements read than the header announces, such as 11 of 12, or
    // rows in the grid. With 12 of 12 read, a single invalid row still counts as a problem.
    const bool conErrores = m_countMov < total || m_gridErrores->rowCount() > 0;
    if (conErrores) {
        m_mensaje->setText(QStringLiteral("Documento cargado con problemas"));
    } else {
        m_mensaje->setText(QString::fromUtf8("Documento cargado con éxito"));
    }
    m_lbErrores->setEnabled(conErrores);
    m_gridErrores->setEnabled(conErrores);
    m_panelErrores->setVisible(conErrores);
    m_progreso->show();
    m_mensaje->show();
}

void WizImssValidacionIDSE::cancelaCarga()
{
    // Cleared before the page move, so the loop waiting further down the call stack stops even if
    // the wizard stays where it is.
    m_cargar = false;
    wizard().anterior();
}

// Fills two parallel lists from the reader: fixed keys for the process, and readable labels for
// the summary. Without a reader the batch and registration are empty strings and the date is a
// default DateTime.
void WizImssValidacionIDSE::cargaParametros()
{
    const ArchivoIDSE *a = m_contexto.archivo;
    const QString lote = a != nullptr ? a->numeroLote() : QString();
    const QString registro = a != nullptr ? a->registroPatronal() : QString();
    const DateTime fecha = a != nullptr ? a->fechaTransmision() : DateTime();
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("Archivo"), ruta());
    p.addString(QStringLiteral("LOTE_IDSE"), lote);
    p.addString(QStringLiteral("REG_PATRON"), registro);
    p.addDate(QStringLiteral("FECHA_IDSE"), fecha);
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Archivo"), ruta());
    d.addString(QString::fromUtf8("Número de Lote IDSE"), lote);
    d.addString(QStringLiteral("Registro patronal"), registro);
    d.addDate(QString::fromUtf8("Fecha de Transmisión IDSE"), fecha);
}

bool WizImssValidacionIDSE::ejecutarWizard()
{
    if (!m_contexto.arranca || !m_contexto.movimientos) {
        return false;
    }
    // A document without a date or batch number certifies nothing: the kardex is not touched.
    const ArchivoIDSE *a = m_contexto.archivo;
    if (a == nullptr || !a->fechaValida() || a->numeroLote().trimmed().isEmpty()) {
        dialogoError(windowTitle(),
                     QString::fromUtf8("La constancia no trae número de lote o fecha de transmisión válidos; "
                                       "no se puede certificar ningún movimiento"),
                     0);
        return false;
    }
    VelaClientDataSet &ds = m_contexto.movimientos();
    // With the filter off, arranca gets the full data set, including the invalid rows listed in
    // the grid.
    ds.setFiltered(false);
    return m_contexto.arranca(parameterList(), ds);
}

} // namespace cardo
