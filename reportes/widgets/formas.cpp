/*
 * Adds the output page to the common report editor and runs the form with what that page holds.
 * cargaListas fills the controls from the report header, grabaControles writes them back, and
 * ejecutaReporte does that write before it hands the definition and the current options to
 * m_corrida. cambiaSalida ties the page together: the output kind decides which controls are
 * enabled and when a default file name is put in. m_cargando separates loading from user changes,
 * so that filling the combos and the spin box does not mark the report as changed.
 */
#include "reportes/widgets/formas.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "reportes/campos_encabezado.h"
#include "reportes/catalogo/dm_reportes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>

namespace cardo {

namespace {

// Holds an accented letter, so it has to be read with fromUtf8; the plain ASCII text below it can
// go through fromLatin1.
const char *const kFmRutaNoExiste = "La ruta especificada no existe en ésta computadora";
const char *const kFmSinNombre = "No se ha especificado un nombre de archivo";

// Takes the icon from the parent's style, so parent must not be null. An empty text gives a button
// with just the icon, and its tooltip then tells what it does.
QPushButton *fmBoton(const QString &texto, const QString &hint, const char *nombre,
                     QStyle::StandardPixmap icono, QWidget *parent)
{
    auto *b = new QPushButton(parent->style()->standardIcon(icono), texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(hint);
    // Push buttons in a dialog are auto-default unless told otherwise; with this off, Enter in one
    // of the text fields does not click them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// m_corrida is built from m_formas.corrida, so m_formas has to stay declared before m_corrida in
// the class; the parameter itself has already been moved from by then. The controls are filled
// first and connected last, so the initial texts and values raise no change.
Formas::Formas(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosFormas formas, QWidget *parent)
    : BaseReportes(dm, std::move(servicios), parent)
    , m_formas(std::move(formas))
    , m_corrida(dm, m_formas.corrida)
{
    setObjectName(QStringLiteral("Formas_DevEx"));
    auto *impresora = new QWidget;
    impresora->setObjectName(QStringLiteral("tsImpresora"));

    m_plantillaLbl = new QLabel(QStringLiteral("Nombre Plantilla:"), impresora);
    m_plantilla = new QLineEdit(impresora);
    m_plantilla->setObjectName(QStringLiteral("RE_REPORTE"));
    m_plantilla->setMaxLength(255);
    m_bPlantilla = fmBoton(QString(), QStringLiteral("Buscar Plantilla"), "bPlantilla",
                           QStyle::SP_DirOpenIcon, impresora);
    m_disenador = fmBoton(QString(), QString::fromUtf8("Abrir la plantilla con el Diseñador de Formas"),
                          "bDisenador", QStyle::SP_DesktopIcon, impresora);
    auto *lPlantilla = new QHBoxLayout;
    lPlantilla->addWidget(m_plantilla, 1);
    lPlantilla->addWidget(m_bPlantilla);
    lPlantilla->addWidget(m_disenador);

    m_salida = new QComboBox(impresora);
    m_salida->setObjectName(QStringLiteral("RE_PFILE"));
    QStringList textos;
    // The position in this list is what RE_PFILE stores and what formatoDeSalidaForma turns into a
    // format, so a different order would give saved reports another output kind.
    llenaListaFija(ListasFijas::lfFormatoFormas, textos);
    m_salida->addItems(textos);
    m_configuracion = fmBoton(QString::fromUtf8("Configuración"), QString::fromUtf8("Configuración"),
                              "bExportPreferencias", QStyle::SP_FileDialogDetailedView, impresora);
    auto *lSalida = new QHBoxLayout;
    lSalida->addWidget(m_salida, 1);
    lSalida->addWidget(m_configuracion);

    m_impresora = new QComboBox(impresora);
    m_impresora->setObjectName(QStringLiteral("RE_PRINTER"));
    m_copias = new QSpinBox(impresora);
    m_copias->setObjectName(QStringLiteral("RE_COPIAS"));
    // The spin box itself enforces these limits, so a stored count of 2000 is shown, and later
    // saved, as 999.
    m_copias->setRange(1, 999);
    m_paginaInicial = new QLineEdit(QStringLiteral("1"), impresora);
    m_paginaInicial->setObjectName(QStringLiteral("EPaginaInicial"));
    m_paginaFinal = new QLineEdit(QStringLiteral("9999"), impresora);
    m_paginaFinal->setObjectName(QStringLiteral("EPaginaFinal"));
    auto *lPaginas = new QHBoxLayout;
    lPaginas->addWidget(m_paginaInicial);
    lPaginas->addWidget(new QLabel(QStringLiteral("Al:"), impresora));
    lPaginas->addWidget(m_paginaFinal);
    lPaginas->addStretch(1);

    m_archivoLbl = new QLabel(QStringLiteral("Nombre del Archivo:"), impresora);
    m_archivo = new QLineEdit(impresora);
    m_archivo->setObjectName(QStringLiteral("RE_ARCHIVO"));
    m_archivo->setMaxLength(255);
    m_bArchivo = fmBoton(QString(), QStringLiteral("Buscar Archivo"), "BGuardaArchivo",
                         QStyle::SP_DialogSaveButton, impresora);
    m_bEvalua = fmBoton(QString(), QStringLiteral("Evaluar Nombre de Archivo"), "bEvaluaArchivo",
                        QStyle::SP_BrowserReload, impresora);
    auto *lArchivo = new QHBoxLayout;
    lArchivo->addWidget(m_archivo, 1);
    lArchivo->addWidget(m_bArchivo);
    lArchivo->addWidget(m_bEvalua);
    m_archivoEvaluado = new QPlainTextEdit(impresora);
    m_archivoEvaluado->setObjectName(QStringLiteral("NombreArchivoFormula"));
    m_archivoEvaluado->setReadOnly(true);
    m_archivoEvaluado->setMaximumHeight(48);

    auto *forma = new QFormLayout(impresora);
    forma->addRow(m_plantillaLbl, lPlantilla);
    forma->addRow(QStringLiteral("Tipo de Salida:"), lSalida);
    forma->addRow(QStringLiteral("Impresora:"), m_impresora);
    forma->addRow(QStringLiteral("# Copias:"), m_copias);
    forma->addRow(QString::fromUtf8("Rango de Páginas:"), lPaginas);
    forma->addRow(m_archivoLbl, lArchivo);
    forma->addRow(QString(), m_archivoEvaluado);
    agregaPagina(impresora, QStringLiteral("Impresora"), PaginaEditor::peImpresora);

    // While cargaListas runs, setCurrentIndex fires this signal too. The flag keeps a load from
    // counting as an edit; cargaListas calls cambiaSalida by itself once all the fields are
    // filled.
    connect(m_salida, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_cargando) {
            cambiaSalida(true);
            marcaCambio();
        }
    });
    connect(m_impresora, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_cargando) {
            marcaCambio();
        }
    });
    connect(m_copias, &QSpinBox::valueChanged, this, [this](int) {
        if (!m_cargando) {
            marcaCambio();
        }
    });
    // textEdited fires for typing and not for setText, so loading needs no m_cargando test here.
    // For the same reason, code that sets the text must call marcaCambio itself, as buscaPlantilla
    // does.
    connect(m_plantilla, &QLineEdit::textEdited, this, [this](const QString &) { marcaCambio(); });
    connect(m_archivo, &QLineEdit::textEdited, this, [this](const QString &) {
        // m_corrida is told of each change to the file name, whether typed here, picked in
        // buscaArchivo or filled in by cambiaSalida.
        m_corrida.marcaCambioArchivo();
        marcaCambio();
    });
    connect(m_bPlantilla, &QPushButton::clicked, this, &Formas::buscaPlantilla);
    connect(m_bArchivo, &QPushButton::clicked, this, &Formas::buscaArchivo);
    connect(m_bEvalua, &QPushButton::clicked, this, &Formas::evaluaArchivo);
    connect(m_disenador, &QPushButton::clicked, this, [this] {
        QString error;
        // A missing service leaves the error text empty, and so does a failure that gives no
        // reason; in both cases no dialog appears.
        if (!m_formas.abreDisenador || !m_formas.abreDisenador(m_plantilla->text(), error)) {
            if (!error.isEmpty()) {
                dsDialogoError(windowTitle(), error);
            }
        }
    });
    connect(m_configuracion, &QPushButton::clicked, this, [this] {
        if (m_formas.preferencias) {
            m_formas.preferencias(formatoDeSalidaForma(m_salida->currentIndex()));
        }
    });
}

Formas::~Formas() = default;

// Each showing starts with the full page range and no evaluated name, even when the same window is
// opened again. The controls are then enabled for the current output kind, which may also fill in
// a blank file name.
void Formas::showEvent(QShowEvent *event)
{
    BaseReportes::showEvent(event);
    m_paginaInicial->setText(QStringLiteral("1"));
    m_paginaFinal->setText(QStringLiteral("9999"));
    m_archivoEvaluado->clear();
    cambiaSalida(false);
}

// Loads the page from the report header after the base class has loaded its own lists. Values out
// of range are brought to the nearest one the controls accept, so that an incomplete header still
// opens.
void Formas::cargaListas()
{
    BaseReportes::cargaListas();
    m_cargando = true;
    // Clears the flag on every way out, an exception included; if it stayed set, later changes in
    // the combos and copies would go unnoticed.
    const auto fin = qScopeGuard([this] { m_cargando = false; });
    const ClientDataSet &h = dm().cdsEditReporte();
    m_impresora->clear();
    const QStringList instaladas = m_formas.impresoras ? m_formas.impresoras() : QStringList{};
    // With no printers the combo stays empty and its index is -1, which grabaControles and
    // opciones treat like the default printer.
    if (!instaladas.isEmpty()) {
        const QString omision = m_formas.impresoraDefault ? m_formas.impresoraDefault() : QString();
        m_impresora->addItem(QString::fromLatin1(kImpresoraDefault) + u'(' +
                             (omision.isEmpty() ? instaladas.front() : omision) + u')');
        m_impresora->addItems(instaladas);
        // The stored "IMPRESORA DEFAULT:" is no printer's name: it selects the first line.
        const int i = m_impresora->findText(textoEncabezado(h, "RE_PRINTER"));
        // A stored printer that is not installed here gives -1 and also lands on the default line.
        // The next grabaControles then stores the default text in its place.
        m_impresora->setCurrentIndex(std::max(0, i));
    }
    // Text that is not a number reads as 0, the first output kind. With five kinds in the list, a
    // stored 9 selects the last one, index 4.
    m_salida->setCurrentIndex(std::clamp(textoEncabezado(h, "RE_PFILE").toInt(), 0, m_salida->count() - 1));
    // An empty or zero count becomes one copy.
    m_copias->setValue(std::max(1, textoEncabezado(h, "RE_COPIAS").toInt()));
    m_plantilla->setText(textoEncabezado(h, "RE_REPORTE"));
    m_archivo->setText(textoEncabezado(h, "RE_ARCHIVO"));
    m_paginaInicial->setText(QStringLiteral("1"));
    m_paginaFinal->setText(QStringLiteral("9999"));
    // Runs last because it reads both the output kind and the file name set above; called earlier,
    // it would take the name for blank and put in the default.
    cambiaSalida(false);
}

// Enables the printer, file and template controls by what the chosen format uses. It does not mark
// the report as changed; the signal handler does that when the change is the user's.
void Formas::cambiaSalida(bool)
{
    const TipoFormato f = formatoDeSalidaForma(m_salida->currentIndex());
    const bool impresora = formaUsaImpresora(f);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_impresora, m_copias, m_paginaInicial, m_paginaFinal}) {
        w->setEnabled(impresora);
    }
    const bool archivo = formaUsaArchivo(f);
    for (QWidget *w : std::initializer_list<QWidget *>{m_archivoLbl, m_archivo, m_bArchivo, m_bEvalua}) {
        w->setEnabled(archivo);
    }
    // A blank name gets a default made from the title and the format. A name already there is kept
    // when the kind changes.
    if (archivo && m_archivo->text().trimmed().isEmpty()) {
        m_archivo->setText(archivoDefaultForma(titulo()->toPlainText(), f));
        m_corrida.marcaCambioArchivo();
    }
    const bool plantilla = formaUsaPlantilla(f);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_plantillaLbl, m_plantilla, m_bPlantilla, m_disenador}) {
        w->setEnabled(plantilla);
    }
    m_configuracion->setEnabled(formaTieneConfiguracion(f));
}

// Copies the controls into the header data set. The page range is left out because it belongs to
// one run and goes through opciones instead.
void Formas::grabaControles()
{
    ClientDataSet &h = dm().cdsEditReporte();
    ponEncabezado(h, "RE_PFILE", QString::number(m_salida->currentIndex()));
    ponEncabezado(h, "RE_PRINTER",
                  m_impresora->currentIndex() <= 0 ? QString::fromLatin1(kImpresoraDefault)
                                                   : m_impresora->currentText());
    ponEncabezado(h, "RE_COPIAS", QString::number(m_copias->value()));
    ponEncabezado(h, "RE_REPORTE", m_plantilla->text());
    ponEncabezado(h, "RE_ARCHIVO", m_archivo->text());
}

OpcionesForma Formas::opciones() const
{
    OpcionesForma o;
    o.salida = m_salida->currentIndex();
    o.impresora = m_impresora->currentIndex() <= 0 ? -1 : m_impresora->currentIndex() - 1;
    o.copias = m_copias->value();
    o.paginaInicial = m_paginaInicial->text();
    o.paginaFinal = m_paginaFinal->text();
    o.plantilla = m_plantilla->text();
    o.archivo = m_archivo->text();
    return o;
}

void Formas::buscaPlantilla()
{
    if (!m_formas.escogePlantilla) {
        return;
    }
    const QString elegida = m_formas.escogePlantilla(m_plantilla->text());
    // Cancelling returns the same name, so nothing is written or marked. A new name is set by
    // code, which raises no textEdited, hence the header write and the change mark by hand.
    if (elegida != m_plantilla->text()) {
        m_plantilla->setText(elegida);
        ponEncabezado(dm().cdsEditReporte(), "RE_REPORTE", elegida);
        marcaCambio();
    }
}

void Formas::buscaArchivo()
{
    if (!m_formas.escogeArchivo) {
        return;
    }
    const QString elegido = m_formas.escogeArchivo(m_archivo->text(), m_salida->currentIndex());
    if (elegido != m_archivo->text()) {
        m_archivo->setText(elegido);
        ponEncabezado(dm().cdsEditReporte(), "RE_ARCHIVO", elegido);
        m_corrida.marcaCambioArchivo();
        marcaCambio();
    }
}

// Shows what the file name formula yields for the current definition. If the evaluation fails, the
// error is shown and the earlier result stays in the box; the two warnings do not stop the new
// result from being shown.
void Formas::evaluaArchivo()
{
    QString evaluado;
    try {
        evaluado = m_corrida.evaluaNombreArchivo(definicion(), m_archivo->text());
    } catch (const Error &e) {
        dsDialogoError(windowTitle(), e.message());
        return;
    }
    const QFileInfo info(evaluado);
    // The folder is cut at the last separator once both kinds are made equal: C:\Temp\a.pdf gives
    // C:/Temp. A name with no separator has no folder, so the existence check is skipped.
    const QString normal = QString(evaluado).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString carpeta = normal.contains(u'/') ? normal.left(normal.lastIndexOf(u'/')) : QString();
    if (!carpeta.trimmed().isEmpty() && !QDir(carpeta).exists()) {
        dsDialogoInformacion(QString::fromUtf8("¡ Advertencia !"), QString::fromUtf8(kFmRutaNoExiste));
    } else if (info.fileName().trimmed().isEmpty()) {
        dsDialogoInformacion(QString::fromUtf8("¡ Advertencia !"), QString::fromLatin1(kFmSinNombre));
    }
    m_archivoEvaluado->setPlainText(evaluado);
}

// Saves the controls to the header before asking for the definition, so a run does not depend on
// an earlier save. A value of 1 in pantalla asks for the screen; a non-empty special filter is
// passed along with a flag that says so.
void Formas::ejecutaReporte(int pantalla)
{
    grabaControles();
    try {
        m_corrida.ejecuta(definicion(), opciones(), pantalla == 1, m_filtroEspecial,
                          !m_filtroEspecial.isEmpty());
    } catch (const ErrorEnPagina &e) {
        muestraErrorEnPagina(e);
    } catch (const Error &e) {
        dsDialogoError(windowTitle(), e.message());
    }
}

} // namespace cardo
