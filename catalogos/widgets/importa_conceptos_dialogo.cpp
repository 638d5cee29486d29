/*
 * Imports payroll concepts from an XML file chosen by the user. importaConceptosDeArchivo asks for
 * the path, reads the file into a packet with the field names of the concept detail data set, and
 * runs the dialog over it. The dialog owns the packet and shows its rows in the same order in the
 * grid, so a selection is simply a list of row numbers. OK hands packet, selection and a set of
 * question callbacks to importaConceptos, which decides when each question is asked.
 */
#include "catalogos/widgets/importa_conceptos_dialogo.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/importa_conceptos.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/modal_script.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <set>

namespace cardo {

ImportarConceptos::ImportarConceptos(DmCatalogos &dm, XmlDataPacket archivo, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_archivo(std::move(archivo))
{
    setObjectName(QStringLiteral("ImportarConceptos"));
    setWindowTitle(QString::fromUtf8("Importar Conceptos de Nómina"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Conceptos a Importar"), this);
    auto *radios = new QHBoxLayout(grupo);
    m_todos = new QRadioButton(QStringLiteral("Todos"), grupo);
    m_algunos = new QRadioButton(QStringLiteral("Algunos"), grupo);
    m_todos->setChecked(true);
    radios->addWidget(m_todos);
    radios->addWidget(m_algunos);
    radios->addStretch(1);
    layout->addWidget(grupo);

    m_grid = new QTableWidget(int(m_archivo.rows.size()), 2, this);
    m_grid->setHorizontalHeaderLabels({QString::fromUtf8("Número"), QStringLiteral("Nombre")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    const int iNumero = m_archivo.fieldIndex(QStringLiteral("CO_NUMERO"));
    const int iDescrip = m_archivo.fieldIndex(QStringLiteral("CO_DESCRIP"));
    // Grid row i is packet row i, and importa passes the selected row numbers on as they are, so
    // the grid must not be sorted or filtered. A null value shows as an empty cell.
    for (std::size_t i = 0; i < m_archivo.rows.size(); ++i) {
        m_grid->setItem(int(i), 0,
                        new QTableWidgetItem(m_archivo.rows[i][std::size_t(iNumero)].value_or(QString())));
        m_grid->setItem(int(i), 1,
                        new QTableWidgetItem(m_archivo.rows[i][std::size_t(iDescrip)].value_or(QString())));
    }
    // The grid would get the Enter key first; the filter lets eventFilter turn it into OK.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    auto *advertencia = new QGroupBox(QStringLiteral("Advertencia:"), this);
    auto *textoAdvertencia = new QVBoxLayout(advertencia);
    textoAdvertencia->addWidget(
        new QLabel(QStringLiteral("Si en la importación se quiere cambiar un Tipo de "
                                  "concepto para un\nconcepto que ya cuenta con montos "
                                  "calculados, se omitirá esa importación"),
                   advertencia));
    layout->addWidget(advertencia);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setToolTip(QStringLiteral("Cancelar Cambios"));
    botones->addWidget(m_ok);
    botones->addWidget(cancelar);
    layout->addLayout(botones);
    resize(460, 420);

    // The two radio buttons exclude each other, so one of them changes whenever the other does and
    // a single connection covers both directions.
    connect(m_todos, &QRadioButton::toggled, this, [this] { todosAlgunos(); });
    // A double click goes through the OK button, so it does nothing while the button is disabled.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { m_ok->click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { importa(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    todosAlgunos();
}

void ImportarConceptos::todosAlgunos()
{
    m_grid->setSelectionMode(m_algunos->isChecked() ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
    if (!m_algunos->isChecked()) {
        m_grid->clearSelection();
    }
}

// Enter on the grid presses OK and is consumed, so neither the grid nor the dialog handles it a
// second time. With OK hidden or disabled the key takes its normal way.
bool ImportarConceptos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grid && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_ok->isVisible() && m_ok->isEnabled()) {
            m_ok->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void ImportarConceptos::importa()
{
    const QString caption = windowTitle();
    // The selected rows in the order they were selected.
    std::vector<int> seleccion;
    // selectedIndexes gives one index per cell and a row has two cells, so each row arrives twice.
    // The set keeps the first: indexes of rows 4, 4, 2, 2 give the selection 4, 2.
    std::set<int> vistos;
    for (const QModelIndex &i : m_grid->selectionModel()->selectedIndexes()) {
        if (vistos.insert(i.row()).second) {
            seleccion.push_back(i.row());
        }
    }
    // The questions are callbacks because only importaConceptos knows, while it works through the
    // rows, which of them are needed. Each holds its own copy of the caption.
    PreguntasImportacion preguntas;
    // The preselected answer is No, so a hasty Enter does not overwrite reserved concepts.
    preguntas.confirmaReservados = [caption] {
        return dialogoAdvertenciaSiNo(
            caption,
            QString::fromUtf8("Se importará la información hacia los conceptos aunque "
                              "tengan\r\nidentidad marcada como Reservada. ¿Desea "
                              "continuar?"),
            0, MsgDlgBtn::mbNo);
    };
    preguntas.avisaReservados = [caption] {
        dialogoAdvertencia(
            caption,
            QString::fromUtf8("No se importará información hacia los conceptos marcados \r\ncon "
                              "identidad Reservada"),
            0, MsgDlgBtn::mbOK);
    };
    // The number is filled in first and both names in one call: with a separate call for each, a
    // name containing "%3" would have that text replaced by the other name.
    preguntas.sobreescribe = [caption](int numero, const QString &actual, const QString &nuevo) {
        const ModalResult r = dialogoSiNoTodos(
            caption,
            QString::fromUtf8(
                "El catálogo ya contiene el concepto # %1.\r\nActual: %2\r\nNuevo: %3\r\n¿ Desea "
                "Sobreescribirlo ?")
                .arg(numero)
                .arg(actual, nuevo),
            0, MsgDlgBtn::mbYesToAll);
        // An answer other than Yes or Yes to all, such as closing the box, counts as No and leaves
        // the existing concept.
        return r == mrYesToAll ? RespuestaSobreescribe::SiATodos
               : r == mrYes    ? RespuestaSobreescribe::Si
                               : RespuestaSobreescribe::No;
    };
    // A failure shows its text and returns before accept, so the dialog stays open with the
    // selection as it was.
    try {
        const ResultadoImportacion r =
            importaConceptos(m_dm, m_archivo, m_algunos->isChecked(), seleccion, preguntas);
        // Without authorisation there is no result to show, yet the dialog closes just the same.
        if (r.autorizado) {
            dialogoInformacion(caption, r.texto, 0);
        }
    } catch (const std::exception &e) {
        dialogoError(caption, QString::fromUtf8(e.what()), 0);
        return;
    }
    accept();
}

void importaConceptosDeArchivo(DmCatalogos &dm, QWidget &pantalla, const QString &caption)
{
    DialogoArchivo dialogo;
    dialogo.titulo = QStringLiteral("Seleccione el Archivo a Importar");
    dialogo.filtro = QStringLiteral("Documentos (*.XML)|*.XML|Todos los archivos (*.*)|*.*");
    dialogo.extensionDefault = QStringLiteral("xml");
    const std::optional<QString> ruta =
        eligeDialogoArchivo(dialogo, QStringLiteral("Archivo.xml"), QStringLiteral("xml"));
    if (!ruta) {
        return;
    }
    // Declared outside the try block because the dialog takes it over after a successful read; an
    // unreadable file ends here with its message and no dialog.
    XmlDataPacket archivo;
    try {
        VelaLookupDataSet &detalle = dm.cdsConceptoDetalle();
        // The data set is connected before its fields are listed; their names tell
        // leeArchivoConceptos which fields to work with.
        detalle.conectar();
        QStringList campos;
        for (int i = 0; i < detalle.fieldCount(); ++i) {
            campos.append(detalle.fieldAt(i).fieldName());
        }
        archivo = leeArchivoConceptos(*ruta, campos);
    } catch (const std::exception &e) {
        dialogoError(caption, QString::fromUtf8(e.what()), 0);
        return;
    }
    // The packet is moved, not copied, and must not be used here afterwards. The dialog lives on
    // the stack and is gone before its parent.
    ImportarConceptos importa(dm, std::move(archivo), &pantalla);
    ejecutaModal(importa);
}

} // namespace cardo
