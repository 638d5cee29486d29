/*
 * Shows one process and its log, and prints or exports them. The constructor builds the controls
 * and then calls llena, which reads the header from the current record of cdsProcesos and the rows
 * from cdsLogDetail; both datasets belong to the ConsultaProcesos passed in and must be loaded
 * beforehand. Grid row and log record share the same order, and muestraDetalle relies on that to
 * find the record of a row. The window title set by llena serves as caption, print title and
 * proposed file name.
 */
#include "process/widgets/log_show.h"

#include "foundation/client_tools.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "process/calculos_proceso.h"
#include "process/consulta_procesos.h"
#include "process/exporta_procesos.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/vela_dialogo.h"
#include "reportes/widgets/impresion_reporte.h"
#include "ui/core/cursor_espera.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kLogShowCaption = "Bitácora del Proceso";
// The order must match the array textos in llena, which fills the cells by position.
static const char *const kLogShowColumnas[] = {"Fecha",    "Hora",        "Tipo",
                                               "Empleado", "Descripción", "Movimiento"};

namespace {

// A null field becomes an empty text, so callers need no null test of their own.
QString logShowTexto(ClientDataSet &ds, const char *campo)
{
    const Field &field = ds.field(QString::fromLatin1(campo));
    return field.isNull() ? QString() : field.asString();
}

} // namespace

LogShow::LogShow(ConsultaProcesos &consultas, int proceso, QWidget *parent)
    : QDialog(parent)
    , m_consultas(consultas)
    , m_proceso(proceso)
{
    setObjectName(QStringLiteral("LogShow"));
    setWindowTitle(QString::fromUtf8(kLogShowCaption));
    auto *encabezado = new QFormLayout;
    encabezado->setLabelAlignment(Qt::AlignRight);
    // Labels hold accented letters, so they are converted from UTF-8; the row's control is made by
    // campo, whose name is the key for finding it again.
    const auto fila = [&](const char *etiqueta, QWidget *control) {
        encabezado->addRow(QString::fromUtf8(etiqueta), control);
    };
    fila("Inicio:", campo("PC_INICIO"));
    fila("Fin:", campo("PC_FIN"));
    fila("Duró:", campo("PC_TIEMPO"));
    fila("Folio:", campo("PC_NUMERO"));
    fila("Cancelado Por:", campo("US_CANCELA"));
    fila("Usuario:", campo("US_CODIGO"));
    fila("Status:", campo("PC_STATUS"));
    // Kept as a member because llena replaces its text with the name of what this process counts.
    m_maximoLbl = new QLabel(QStringLiteral("Empleados:"), this);
    encabezado->addRow(m_maximoLbl, campo("PC_MAXIMO"));
    fila("Último Empleado:", campo("CB_CODIGO"));
    fila("Avance:", campo("PC_AVANCE"));
    m_parametros = new QPlainTextEdit(this);
    m_parametros->setObjectName(QStringLiteral("PC_PARAM"));
    m_parametros->setReadOnly(true);
    m_parametros->setMaximumHeight(60);
    fila("Parámetros:", m_parametros);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnCount(int(std::size(kLogShowColumnas)));
    QStringList titulos;
    for (const char *titulo : kLogShowColumnas) {
        titulos << QString::fromUtf8(titulo);
    }
    m_grid->setHorizontalHeaderLabels(titulos);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    m_imprimir->setObjectName(QStringLiteral("Imprimir"));
    m_imprimir->setToolTip(QStringLiteral("Imprimir Bitácora Del Proceso"));
    m_exportar = new QPushButton(QStringLiteral("&Exportar"), this);
    m_exportar->setObjectName(QStringLiteral("Exportar"));
    m_exportar->setToolTip(QStringLiteral("Exportar"));
    auto *salir = new QPushButton(QStringLiteral("  &Salir"), this);
    salir->setObjectName(QStringLiteral("Salir"));
    salir->setToolTip(QStringLiteral("Cerrar Pantalla y Salir"));
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    // The column is ignored: a double click on any cell opens the detail of its row.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            [this](int renglon, int) { muestraDetalle(renglon); });
    connect(m_imprimir, &QPushButton::clicked, this, &LogShow::imprime);
    connect(m_exportar, &QPushButton::clicked, this, &LogShow::exporta);
    auto *botones = new QHBoxLayout;
    botones->addWidget(m_imprimir);
    botones->addWidget(m_exportar);
    botones->addStretch(1);
    botones->addWidget(salir);

    auto *forma = new QVBoxLayout(this);
    forma->addLayout(encabezado);
    forma->addWidget(m_grid, 1);
    forma->addLayout(botones);
    // Printing and exporting start disabled; the owner of the dialog turns them on with
    // setPuedeImprimir. The call has to follow the creation of both buttons.
    setPuedeImprimir(false);
    resize(720, 560);
    // Last, because it looks up the boxes by name and writes into the grid and labels created
    // above.
    llena();
}

// The object name is the only link to the box: llena and exportaTexto find it with findChild and
// use the result at once, so a name changed here must be changed in both.
QLineEdit *LogShow::campo(const char *nombre)
{
    auto *caja = new QLineEdit(this);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setReadOnly(true);
    return caja;
}

void LogShow::muestraDetalle(int renglon)
{
    ClientDataSet &lineas = m_consultas.cdsLogDetail();
    // Also covers the -1 that currentRow returns when the grid has no current cell.
    if (!lineas.isActive() || renglon < 0 || renglon >= lineas.recordCount()) {
        return;
    }
    // Record numbers start at 1 and grid rows at 0: row 0 is record 1, row 4 is record 5.
    lineas.setRecNo(renglon + 1);
    const QString detalle = logShowTexto(lineas, "BI_DATA");
    // A log line without BI_DATA shows its short text, BI_TEXTO, instead.
    dialogoInformacion(windowTitle(), detalle.isEmpty() ? logShowTexto(lineas, "BI_TEXTO") : detalle, 0);
}

void LogShow::keyPressEvent(QKeyEvent *event)
{
    // Enter on the grid opens the detail of the current row. It is accepted here so that QDialog
    // does not also press a default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_grid->hasFocus()) {
        event->accept();
        muestraDetalle(m_grid->currentRow());
        return;
    }
    QDialog::keyPressEvent(event);
}

void LogShow::setPuedeImprimir(bool value)
{
    m_imprimir->setEnabled(value);
    m_exportar->setEnabled(value);
}

void LogShow::llena()
{
    setWindowTitle(nombreProceso(m_proceso));
    m_maximoLbl->setText(objetoDeProceso(m_proceso) + u':');
    ClientDataSet &procesos = m_consultas.cdsProcesos();
    // With no process record the header boxes stay empty, but the log below is still filled.
    if (procesos.isActive() && procesos.recordCount() > 0) {
        RenglonProceso renglon;
        renglon.letra = logShowTexto(procesos, "PC_ERROR");
        renglon.maximo = procesos.field(QStringLiteral("PC_MAXIMO")).asInteger();
        renglon.paso = procesos.field(QStringLiteral("PC_PASO")).asInteger();
        renglon.fechaInicio = procesos.field(QStringLiteral("PC_FEC_INI")).asDateTime();
        renglon.horaInicio = logShowTexto(procesos, "PC_HOR_INI");
        renglon.fechaFin = procesos.field(QStringLiteral("PC_FEC_FIN")).asDateTime();
        renglon.horaFin = logShowTexto(procesos, "PC_HOR_FIN");
        renglon.params = logShowTexto(procesos, "PC_PARAMS");
        // The displayed start, end, duration, status and progress are all derived from the raw
        // columns collected in renglon; the remaining boxes are filled directly from the record.
        const ColumnasProceso columnas = CalculosProceso::calcula(renglon);
        findChild<QLineEdit *>(QStringLiteral("PC_INICIO"))->setText(columnas.inicio);
        findChild<QLineEdit *>(QStringLiteral("PC_FIN"))->setText(columnas.fin);
        findChild<QLineEdit *>(QStringLiteral("PC_TIEMPO"))->setText(columnas.tiempo);
        findChild<QLineEdit *>(QStringLiteral("PC_STATUS"))->setText(columnas.status);
        findChild<QLineEdit *>(QStringLiteral("PC_AVANCE"))->setText(columnas.avance);
        findChild<QLineEdit *>(QStringLiteral("PC_NUMERO"))->setText(logShowTexto(procesos, "PC_NUMERO"));
        findChild<QLineEdit *>(QStringLiteral("US_CODIGO"))
            ->setText(m_consultas.textoUsuario(procesos.field(QStringLiteral("US_CODIGO")).asInteger()));
        findChild<QLineEdit *>(QStringLiteral("US_CANCELA"))
            ->setText(m_consultas.textoUsuario(procesos.field(QStringLiteral("US_CANCELA")).asInteger()));
        findChild<QLineEdit *>(QStringLiteral("PC_MAXIMO"))
            ->setText(renglon.maximo == 0 ? QStringLiteral("Todos") : QString::number(renglon.maximo));
        // An employee number of 0 means there is none to show, so the box stays empty instead of
        // reading "0". The log rows below follow the same rule.
        const int empleado = procesos.field(QStringLiteral("CB_CODIGO")).asInteger();
        findChild<QLineEdit *>(QStringLiteral("CB_CODIGO"))
            ->setText(empleado == 0 ? QString() : QString::number(empleado));
        // columnas is const and replace changes the string in place, so it works on a copy. The
        // line ends are reduced to a single "\n" for the text box.
        m_parametros->setPlainText(
            QString(columnas.param).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    ClientDataSet &lineas = m_consultas.cdsLogDetail();
    // Emptied before the check, so a log that is not open leaves no old rows behind.
    m_grid->setRowCount(0);
    if (!lineas.isActive()) {
        return;
    }
    // The texts of elements 2 and 3 are fetched once and compared with each row's type text. A row
    // whose BI_TIPO is 2 yields the same text as error and is drawn in red.
    const QString error = obtieneElemento(ListasFijas::lfTipoBitacora, 2);
    const QString errorGrave = obtieneElemento(ListasFijas::lfTipoBitacora, 3);
    // The rows must exist before setItem, which does not add any.
    m_grid->setRowCount(lineas.recordCount());
    int r = 0;
    // r advances together with the dataset's cursor, which keeps row r on record r + 1.
    for (lineas.first(); !lineas.eof(); lineas.next(), ++r) {
        const QString tipo =
            obtieneElemento(ListasFijas::lfTipoBitacora, lineas.field(QStringLiteral("BI_TIPO")).asInteger());
        const int empleado = lineas.field(QStringLiteral("CB_CODIGO")).asInteger();
        const QString textos[] = {logShowTexto(lineas, "BI_FECHA"),
                                  logShowTexto(lineas, "BI_HORA"),
                                  tipo,
                                  empleado == 0 ? QString() : QString::number(empleado),
                                  logShowTexto(lineas, "BI_TEXTO"),
                                  logShowTexto(lineas, "BI_FEC_MOV")};
        const bool enRojo = tipo == error || tipo == errorGrave;
        for (int c = 0; c < int(std::size(textos)); ++c) {
            auto *celda = new QTableWidgetItem(textos[c]);
            if (enRojo) {
                celda->setForeground(Qt::red);
            }
            // The table takes ownership of the item, so nothing here deletes it.
            m_grid->setItem(r, c, celda);
        }
    }
    // The loop leaves the cursor past the last record; it goes back to the first for whoever reads
    // the dataset next.
    lineas.first();
    m_grid->resizeColumnsToContents();
}

// The head of the file is taken from the boxes as they are shown, so llena must have run. The log
// lines come from the dataset itself: "Tipo" is therefore the stored BI_TIPO value, not the list
// text seen in the grid, and BI_DATA is written along with the short text. Although const, the
// method moves the cursor of the shared log dataset.
void LogShow::exportaTexto(const QString &archivo) const
{
    const auto valor = [this](const char *nombre) {
        return findChild<QLineEdit *>(QString::fromLatin1(nombre))->text();
    };
    QStringList lineas{
        QStringLiteral("Proceso:  ") + windowTitle(),
        QStringLiteral("Folio:    ") + valor("PC_NUMERO"),
        QStringLiteral("Inicio:   ") + valor("PC_INICIO"),
        QStringLiteral("Fin:      ") + valor("PC_FIN"),
        QString::fromUtf8("Duración: ") + valor("PC_TIEMPO"),
        QStringLiteral("Status:   ") + valor("PC_STATUS"),
        QStringLiteral("Usuario:  ") + valor("US_CODIGO"),
        QStringLiteral("Cancelado Por: ") + valor("US_CANCELA"),
        objetoDeProceso(m_proceso) + QStringLiteral(": ") + valor("PC_MAXIMO"),
        QStringLiteral("Ultimo Empleado: ") + valor("CB_CODIGO"),
        QStringLiteral("Parametros"),
        m_parametros->toPlainText(),
        QString(40, u'-'),
    };
    ClientDataSet &log = m_consultas.cdsLogDetail();
    // Without an open log the file holds just the head and the parameters.
    if (log.isActive()) {
        for (log.first(); !log.eof(); log.next()) {
            // One block for each record: four labelled lines, a blank one, the detail and a line
            // of 47 "=" that separates it from the next.
            lineas << QStringLiteral("Tipo: ") + logShowTexto(log, "BI_TIPO")
                   << QStringLiteral("Empleado: ") + logShowTexto(log, "CB_CODIGO")
                   << QStringLiteral("Movimiento: ") + logShowTexto(log, "BI_FEC_MOV")
                   << QStringLiteral("Error: ") + logShowTexto(log, "BI_TEXTO") << QString()
                   << logShowTexto(log, "BI_DATA") << QString(47, u'=');
        }
        log.first();
    }
    ExportaProcesos::guardaTexto(archivo, lineas.join(u'\n'));
}

} // namespace cardo

namespace cardo {

void LogShow::imprime()
{
    if (!dialogoConfirma(QStringLiteral("Imprimir..."),
                         QStringLiteral("¿ Desea Imprimir El Grid De ") + windowTitle() + QStringLiteral("?"),
                         0, MsgDlgBtn::mbYes)) {
        return;
    }
    // Passes the grid's own model, so the printout is made from the rows and columns loaded there,
    // without reading the datasets again.
    imprimirModelo(*m_grid->model(), windowTitle(), {});
}

void LogShow::exporta()
{
    DialogoArchivo dialogo;
    dialogo.guardar = true;
    // The proposal is the process name with ".txt" in the program's folder; the path actually used
    // is the one the file dialog returns.
    const QString propuesto =
        QDir(QCoreApplication::applicationDirPath()).filePath(windowTitle() + QStringLiteral(".txt"));
    const std::optional<QString> archivo = eligeDialogoArchivo(dialogo, propuesto, QStringLiteral("txt"));
    // No value and an empty path are treated alike: nothing is written.
    if (!archivo.has_value() || archivo->isEmpty()) {
        return;
    }
    {
        // The inner block ends the life of espera before the question below is asked, so the wait
        // cursor covers the writing alone.
        const CursorEspera espera;
        exportaTexto(*archivo);
    }
    const QFileInfo info(*archivo);
    if (dialogoConfirma(windowTitle(),
                        QStringLiteral("El Archivo ") + *archivo + QString::fromUtf8(" Fué Creado") +
                            QStringLiteral("\r\n") + QStringLiteral("¿ Desea Verlo ?"),
                        0, MsgDlgBtn::mbYes)) {
        // The absolute path and its folder are passed, so opening the file does not depend on the
        // current directory.
        ejecutaArchivo(info.absoluteFilePath(), QString(), info.absolutePath(), kMostrarDefault);
    }
}

} // namespace cardo
