/*
 * Builds the Fonacot wizards of the payroll and starts one of them by its process number: delete,
 * import or generate a credit schedule, calculate the month's payment, and adjust the retention or
 * cancel that adjustment. Each wizard fills its controls when shown, checks the choices when a
 * page is left, and writes them to parameterList() for the process and to descripciones() as
 * readable text. The import works on the creditors data set held by the shared
 * ArrancadoresCalculos, which its grid edits and its parameters carry. The payment and the
 * adjustment keep the year's periods and turn them through RangosFonacot into payroll ranges while
 * the pages are passed, so those pages must run before the parameters are loaded. A check that
 * fails mostly ends in canMove false with the control to correct in focus.
 */
#include "nomina/widgets/wizards_fonacot.h"

#include "foundation/cell_view.h"
#include "foundation/datos_periodo.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "foundation/vela_lookup_data_set.h"
#include "process/arrancadores_calculos.h"
#include "session/dm_cliente.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_text_box.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "process/listas_arrancadores.h"
#include "process/arrancadores_procesos.h"
#include "process/widgets/base_grid_show.h"
#include "ui/data/data_source.h"
#include "process/widgets/muestra_grid_select.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QScopeGuard>
#include <QTextStream>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QMouseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <span>
#include <memory>

namespace cardo {

namespace {

// These texts hold accented characters as UTF-8 bytes, so they are turned into QString with
// fromUtf8; fromLatin1 would show two wrong characters for each accented letter. The ones with %1,
// %2 or %3 depend on the order of the values given to arg at the place of use.
const char *const kFonEliCaption = "Eliminar registros de cédula Fonacot";
const char *const kFonEliDescripcion =
    "Este proceso elimina la cédula de un mes, siempre y cuando no se le hayan realizado descuentos de "
    "nómina.";
const char *const kFonEliAdvertencia =
    "Se eliminarán los registros de cédula para los parámetros seleccionados y se cancelarán los prestamos "
    "Fonacot asociados a la cédula.";
const char *const kFonEliSinRegistros = "No hay registros por eliminar.";
const char *const kFonEliConDeducciones =
    "No es posible eliminar registros para la \r\ncédula seleccionada debido a que cuenta con deducciones.";
// Shown in the combo boxes and also compared against: razonSocial() of two wizards recognises the
// entry for all legal entities by this very text and answers with an empty code. Keep it plain
// ASCII, because that comparison reads it as Latin-1.
const char *const kFonTodas = "Todas";
constexpr int kFonEliAyuda = 225001;
// The process numbers of this group serve twice, in the switch of muestraWizardFonacot and in the
// list of procesosWizardsFonacot. A new process has to be added to both, or the list offers a
// number that the switch answers with an Error.
constexpr int kFonEliProceso = 211;

const char *const kFonPagoCaption = "Generar cédula de pago Fonacot";
const char *const kFonPagoDescripcion =
    "Este proceso le permite generar el archivo con el formato correcto para el pago mensual a Fonacot.";
const char *const kFonPagoEjecucion =
    "Al inciar el proceso se mostrará el avance en la barra de progreso, una vez finalizado aparecerá la "
    "notificación indicando que el proceso terminó.";
const char *const kFonPagoAdvertencia = "Al aplicar este proceso se generará la cédula de pago con los "
                                        "parámetros indicados.";
const char *const kFonPagoIncapa = "Notificar incapacidades si hay saldo en contra en todos los créditos.";
const char *const kFonPagoIncapaHint = "Si aplica, notificar incapacidades si hay saldo en contra en todos "
                                       "los créditos del empleado en la cédula.";
const char *const kFonPagoSinCedulaRs =
    "No existe cédula de Fonacot importada para esa Razón Social y mes correspondiente";
const char *const kFonPagoSinCedula = "No existe cédula de Fonacot importada para el mes correspondiente";
const char *const kFonPagoTituloArchivo = "Generar cédula Fonacot";
const char *const kFonPagoArchivoVacio = "El nombre de archivo de cédula de pago está vacío";
const char *const kFonPagoReemplazar = "El archivo de cédula de Fonacot ya existe, ¿Desea reemplazarlo?";
const char *const kFonPagoFiltro =
    "Archivos CSV (*.csv);;Archivos de Datos (*.DAT);;Archivos de Texto (*.TXT);;Todos (*.*)";
constexpr int kFonPagoAyuda = 30347;

const char *const kFonImpCaption = "Importar cédula de créditos Fonacot";
const char *const kFonImpSinElegir = "( Favor de seleccionar archivo )";
const char *const kFonImpSinElegir2 = "(Favor de seleccionar archivo)";
const char *const kFonImpActivos = "Habilitar préstamos solo a empleados activos en el mes";
const char *const kFonImpNoFormato = "El archivo no corresponde a los formatos esperados, verifique que "
                                     "coincidan\r\ncon los publicados por Fonacot.";
const char *const kFonImpAbierto =
    "El archivo \"%1\" está abierto en otra aplicación, cierre e intente de nuevo";
const char *const kFonImpSinArchivo = "Debe especificarse un archivo a importar";
const char *const kFonImpCerrado =
    "No es posible realizar proceso ya que el pago Fonacot se encuentra \r\ncerrado "
    "(estatus de Afectada Total).";
const char *const kFonImpTodas =
    "Ya fue importada previamente una cédula para el mes %1 del año %2 para todas las "
    "razones sociales";
const char *const kFonImpOtroFormato =
    "Ya fue importada previamente una cédula \r\npara el mes %1 del año %2 "
    "para todas las razones sociales con el formato %3";
const char *const kFonImpPorRazon =
    "Ya fue importada previamente una cédula \r\npara el mes de %1 del año %2 por razón social";
const char *const kFonImpYaVerificado = "¿Volver a verificar?";
const char *const kFonImpOpcionesTitulo = "Opciones de importación de cédula de créditos de Fonacot";
const char *const kFonImpPregunta = "¿Qué hacer si se ha subido la cédula anteriormente?";
const char *const kFonImpYaImportadaRs =
    "La cédula de pago del mes %1 del año %2 ya fue importada previamente\r\n para la razón social %3";
const char *const kFonImpYaImportada = "La cédula de pago del mes %1 del año %2 ya fue importada previamente";
const char *const kFonImpEmpleadosTitulo = "Empleados nuevos";
const char *const kFonImpEmpleadosDescripcion =
    "Los siguientes acreditados contenidos en la cédula no tienen relacionado un empleado en Sistema CARDO.";
const char *const kFonImpEmpleadosTexto =
    "Verifique las asignaciones automáticas realizadas por RFC y nombre completo, fije el empleado en los "
    "casos donde el sistema no haya encontrado coincidencias, al final marque aquellos acreditados que se "
    "asignarán a un empleado en Sistema CARDO por el proceso.";
// The spaces and the comma at the ends belong to the sentence, because beforeMove joins it after a
// count and before a line break. With 3 rows the message begins "Existe(n) 3  acreditado(s) de
// Fonacot sin empleado asignado, ".
const char *const kFonImpSinEmpleado = "  acreditado(s) de Fonacot sin empleado asignado, ";
const char *const kFonImpRevise = " revise las sugerencias y ajuste según corresponda.";
const char *const kFonImpEjecucion =
    "Al ejecutar el proceso, se cargarán en los préstamos de los empleados los "
    "registros de la cédula de Fonacot seleccionada.";
const char *const kFonImpFiltro = "ASCII Movimientos (*.csv);;Todos (*.*)";
const char *const kFonImpErrores = "Lista de Errores Detectados";
const char *const kFonImpNoAsignar = "No asignar empleado";
const char *const kFonImpBuscar = "Buscar empleado";
const char *const kFonImpCerrar = "Cerrar";
// Stored as data too: quitaEmpleado writes it to NombreActual for a creditor left without an
// employee, and reads it back to know that there is nothing to remove. A change of wording makes
// rows that still hold the old text look assigned.
const char *const kFonImpNoEncontrado = "No encontrado";
const char *const kFonImpYaAsignado = "El empleado ya tiene número Fonacot asignado.";
const char *const kFonImpFallaAsignar =
    "Hubo un problema al asignar el empleado, verificar el registro en la cédula.";
constexpr int kFonImpAyuda = 10180;
constexpr int kFonImportarProceso = 209;

// The cells of a Boolean column drawn as check boxes; a click or the space bar on one hands its
// row to cambia.
class FonCasillaDelegado final : public QStyledItemDelegate
{
public:
    // The callback decides what a click does; the delegate itself writes nothing to the model. The
    // parent owns the delegate, which matters because a Qt view does not take ownership of the
    // delegates set on its columns.
    FonCasillaDelegado(std::function<void(const QModelIndex &)> cambia, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_cambia(std::move(cambia))
    {}

    // Paints in two passes: first the ordinary cell with its text removed, so that selection and
    // focus still look like those of the neighbouring cells, and then a check box on top with the
    // state that marcada reads.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem fondo(option);
        initStyleOption(&fondo, index);
        fondo.text.clear();
        const QWidget *vista = option.widget;
        // The view's own style draws the cell so that the box matches the skin of the grid; the
        // application's style is the fallback when the option carries no widget.
        QStyle *estilo = vista != nullptr ? vista->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, painter, vista);
        QStyleOptionButton casilla;
        casilla.state = QStyle::State_Enabled | (marcada(index) ? QStyle::State_On : QStyle::State_Off);
        // Only the size of the indicator is taken from the style. The rectangle is then centred in
        // the cell, since the position the style gives refers to a check box with its label at the
        // side.
        const QRect indicador = estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &casilla, vista);
        casilla.rect = QRect(QPoint(0, 0), indicador.size());
        casilla.rect.moveCenter(option.rect.center());
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &casilla, painter, vista);
    }

    // Reacts to the release of the left button anywhere in the cell, not just over the drawn box,
    // and to the space bar. Returning true marks the event as handled; other events return false
    // and are left to the view. No editor is ever opened here, the change is made at once by the
    // callback.
    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &,
                     const QModelIndex &index) override
    {
        const bool clic = event->type() == QEvent::MouseButtonRelease &&
                          static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        const bool espacio =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        if (!clic && !espacio) {
            return false;
        }
        m_cambia(index);
        return true;
    }

private:
    // Reads the value through the model's cellsAt for a single row instead of through a display
    // text. An index from another kind of model, such as a proxy, fails the cast and draws as
    // unchecked.
    static bool marcada(const QModelIndex &index)
    {
        const auto *modelo = qobject_cast<const DataSetTableModel *>(index.model());
        if (modelo == nullptr) {
            return false;
        }
        const int fila = index.row();
        std::vector<CellView> celdas;
        try {
            // cellsAt expects a span of row numbers, so the address of the one int with length 1
            // serves as a list with a single row.
            modelo->cellsAt(std::span<const int>(&fila, 1), index.column(), celdas);
            return !celdas.empty() && celdas.front().asBoolean();
        } catch (const std::exception &) {
            // This runs inside painting, where Qt does not support an exception passing through
            // its event handling, so a cell that cannot be read is drawn unchecked instead.
            return false;
        }
    }

    std::function<void(const QModelIndex &)> m_cambia;
};

// The fields of a schedule line split on commas only; a field in double quotes loses them.
QStringList fonCamposLinea(const QString &linea)
{
    // Empty fields are kept, which keeps the positions stable: "55,,3" gives three fields with the
    // second one empty. The callers pick fields by position with value(), which yields an empty
    // string past the end, so a short line does no harm.
    QStringList campos = linea.split(QLatin1Char(','));
    for (QString &c : campos) {
        // The length test is needed for a field that is a single quote character, which both
        // starts and ends with a quote and would otherwise be cut with a negative length. "NO_CT"
        // in quotes has 7 characters and keeps the 5 in the middle.
        if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"'))) {
            c = c.mid(1, c.size() - 2);
        }
    }
    return campos;
}

QWidget *fonPagina(const char *nombre)
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QString::fromLatin1(nombre));
    return pagina;
}

// The rejected lines of the parse, shown read-only.
class NomFonacotImportarCedulaGridShow final : public BaseGridShow
{
public:
    // The object name and caption tell this window apart from other grids of the same base.
    // verificaArchivo creates it through a factory passed to muestraGridShow, so it exists just
    // while the errors are shown.
    NomFonacotImportarCedulaGridShow()
    {
        setObjectName(QStringLiteral("WizNomFonacotImportarCedulaGridShow"));
        setWindowTitle(QString::fromUtf8(kFonImpErrores));
        resize(900, 420);
    }
};
constexpr int kFonCedulaPagoProceso = 210;

// Places a right-aligned label from x 20 to 130, just left of the controls that start at x 136.
// Pages with wider labels call setGeometry on the returned label. The buddy makes an "&" in the
// text a shortcut that moves the focus to the control, so the control has to exist before its
// label.
QLabel *fonEtiqueta(const char *texto, QWidget *control, QWidget *padre, int y)
{
    auto *label = new QLabel(QString::fromUtf8(texto), padre);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(20, y, 110, 22);
    label->setBuddy(control);
    return label;
}

} // namespace

// The filters page is taken out because the schedule is chosen by year, month and legal entity
// alone. The controls are created here without data; showEvent sets the active period and then
// loads the legal entities that depend on it.
WizNomFonacotEliminarCedula::WizNomFonacotEliminarCedula(const ContextoWizardsFonacot &contexto,
                                                         QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomFonacotEliminarCedula"));
    setWindowTitle(QString::fromUtf8(kFonEliCaption));
    setProperty("ayuda", kFonEliAyuda);
    setArrancador("EliminarCedulaFonacot");
    setEncabezado(paginaParametros(), QString::fromUtf8(kFonEliCaption),
                  QString::fromUtf8(kFonEliDescripcion));
    quitaPaginaFiltros();

    QWidget *pagina = paginaParametros();
    m_anio = new QSpinBox(pagina);
    m_anio->setObjectName(QStringLiteral("txtAnio"));
    m_anio->setRange(1899, 2050);
    m_anio->setGeometry(136, 40, 80, 22);
    fonEtiqueta("Año:", m_anio, pagina, 40);
    m_mes = new QComboBox(pagina);
    m_mes->setObjectName(QStringLiteral("zcboMes"));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMeses, meses);
    m_mes->addItems(meses);
    m_mes->setGeometry(136, 68, 140, 22);
    fonEtiqueta("Mes:", m_mes, pagina, 68);
    m_razon = new QComboBox(pagina);
    m_razon->setObjectName(QStringLiteral("ListaRSCedulasImportadasCB"));
    m_razon->setGeometry(136, 96, 360, 22);
    m_lblRazon = fonEtiqueta("Razón Social:", m_razon, pagina, 96);
    // The two signals differ on purpose in reach: valueChanged of the spin box also fires when
    // code sets the year, while activated of the combo box fires just for a choice of the user.
    // That is why showEvent has to block the first and not the second.
    connect(m_anio, &QSpinBox::valueChanged, this, [this] { actualizaRazonesSociales(); });
    connect(m_mes, &QComboBox::activated, this, [this] { actualizaRazonesSociales(); });
    setParametrosControl(m_anio);
}

// The base goes first, then the year and month of the active period are set, and the legal
// entities are loaded last because they are asked for with both values.
void WizNomFonacotEliminarCedula::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    if (DmCliente *cliente = contexto().cliente) {
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        // Without the blocker, setting the year would reload the legal entities while the month
        // box still holds its former value. The reload at the end of the method does it once with
        // both values in place.
        const QSignalBlocker bloqueo(m_anio);
        m_anio->setValue(periodo.year > 0 ? periodo.year : m_anio->value());
        // The clamp turns a month outside the calendar into a valid row of the list. Month 0
        // becomes 1 and selects row 0, month 13 becomes 12 and selects row 11, and month 6 selects
        // row 5.
        m_mes->setCurrentIndex(std::clamp(int(periodo.mes), 1, 12) - 1);
    }
    advertencia()->setText(QString::fromUtf8(kFonEliAdvertencia));
    actualizaRazonesSociales();
}

// Rebuilds the list for the year and month on screen. Without the razonesCedulas callback the list
// stays empty, and razonSocial() then gives an empty code.
void WizNomFonacotEliminarCedula::actualizaRazonesSociales()
{
    m_razon->clear();
    const std::vector<std::pair<QString, QString>> razones =
        m_contexto.razonesCedulas ? m_contexto.razonesCedulas(m_anio->value(), m_mes->currentIndex() + 1)
                                  : std::vector<std::pair<QString, QString>>();
    // The position is only a filler for the data of the entry without a code, since razonSocial()
    // gives back an empty string for that entry. For example, the pairs ("", "") and ("A1", "Uno")
    // become "Todas" with data "1" and "A1 - Uno" with data "A1".
    int posicion = 0;
    for (const auto &[codigo, nombre] : razones) {
        ++posicion;
        if (codigo.isEmpty()) {
            m_razon->addItem(QString::fromUtf8(kFonTodas), QString::number(posicion));
        } else {
            m_razon->addItem(codigo + QStringLiteral(" - ") + nombre, codigo);
        }
    }
    // An empty list means that no schedule answers for that month, so the box and its label are
    // greyed out together.
    m_razon->setEnabled(m_razon->count() > 0);
    m_lblRazon->setEnabled(m_razon->count() > 0);
    if (m_razon->count() > 0) {
        m_razon->setCurrentIndex(0);
    }
}

// The empty string has two sources, nothing selected and the entry for all entities. Both are
// passed on unchanged to the counts and the parameters, so this method cannot tell them apart for
// a caller that needs to.
QString WizNomFonacotEliminarCedula::razonSocial() const
{
    if (m_razon->currentIndex() < 0 || m_razon->currentText() == QLatin1String(kFonTodas)) {
        return QString();
    }
    return m_razon->currentData().toString();
}

// The base is asked first and may already refuse the move. The checks below run just when going
// forward from the parameters page, so the user can always go back without a count being
// requested.
void WizNomFonacotEliminarCedula::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    WizNomBasico::wizardBeforeMove(iNewPage, canMove);
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    // The module is optional in the context, but nothing can be counted without it, so the move
    // ends with an Error instead of letting an unchecked delete continue.
    if (m_contexto.calculos == nullptr) {
        throw Error(QStringLiteral("Sin el módulo de procesos"));
    }
    const QString anio = QString::number(m_anio->value());
    const QString mes = QString::number(m_mes->currentIndex() + 1);
    const QString razon = razonSocial();
    // Two counts guard the delete. The first requires at least one record for the month, the
    // second requires that none of them has deductions. With 40 records of which 1 has deductions
    // the wizard stays on the page. The order matters for the message: an absent schedule is
    // reported as absent and the second count is not asked.
    if (m_contexto.calculos->getConteoCedula(anio, mes, razon) < 1) {
        canMove = errorEnControl(QString::fromUtf8(kFonEliSinRegistros), m_anio);
    } else if (m_contexto.calculos->getConteoCedulaAfectada(anio, mes, razon) >= 1) {
        canMove = errorEnControl(QString::fromUtf8(kFonEliConDeducciones), m_razon);
    }
}

// The combo box counts from 0 and the process expects the month from 1, hence the + 1 here and in
// the counts above. The number goes to the process and the month's name to the description the
// user reads.
void WizNomFonacotEliminarCedula::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Year"), m_anio->value());
    p.addInteger(QStringLiteral("Mes"), m_mes->currentIndex() + 1);
    p.addString(QStringLiteral("RazonSocial"), razonSocial());
    VelaParams &d = descripciones();
    d.addInteger(QString::fromUtf8("Año"), m_anio->value());
    d.addString(QStringLiteral("Mes"), m_mes->currentText());
    d.addString(QString::fromUtf8("Razón social"), razonSocial());
}

// ---- The payment schedule file ----

WizCalculoConfPago::WizCalculoConfPago(const ContextoWizardsFonacot &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    // The parameters page gathers what identifies the schedule and where the file goes. The format
    // box is for reading only: the value comes from the schedule imported for that month and legal
    // entity, through actualizaTipoCedula.
    setObjectName(QStringLiteral("WizCalculoConfPago"));
    setWindowTitle(QString::fromUtf8(kFonPagoCaption));
    setProperty("ayuda", kFonPagoAyuda);
    setArrancador("GenerarCedulaFonacot");
    setEncabezado(paginaParametros(), QString::fromUtf8(kFonPagoCaption),
                  QString::fromUtf8(kFonPagoDescripcion));
    setEncabezado(paginaEjecucion(), QString::fromUtf8(kFonPagoCaption),
                  QString::fromUtf8(kFonPagoEjecucion));
    quitaPaginaFiltros();

    QWidget *pagina = paginaParametros();
    m_anio = new QSpinBox(pagina);
    m_anio->setObjectName(QStringLiteral("txtAnio"));
    m_anio->setRange(1899, 2050);
    m_anio->setGeometry(136, 30, 80, 22);
    fonEtiqueta("Año:", m_anio, pagina, 30);
    m_mes = new QComboBox(pagina);
    m_mes->setObjectName(QStringLiteral("zcboMes"));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMeses, meses);
    m_mes->addItems(meses);
    m_mes->setGeometry(136, 58, 140, 22);
    fonEtiqueta("Mes:", m_mes, pagina, 58);
    m_razon = new QComboBox(pagina);
    m_razon->setObjectName(QStringLiteral("ListaRSCedulasImportadasCB"));
    m_razon->setGeometry(136, 86, 360, 22);
    m_lblRazon = fonEtiqueta("Razón Social:", m_razon, pagina, 86);
    m_formato = new QLineEdit(pagina);
    m_formato->setObjectName(QStringLiteral("tbTipoCedulaDesc"));
    m_formato->setReadOnly(true);
    m_formato->setGeometry(136, 114, 200, 22);
    fonEtiqueta("Formato:", m_formato, pagina, 114);
    m_archivo = new QLineEdit(pagina);
    m_archivo->setObjectName(QStringLiteral("ArchivoCedulaFonacot"));
    m_archivo->setReadOnly(true);
    m_archivo->setGeometry(136, 142, 300, 22);
    fonEtiqueta("Archivo:", m_archivo, pagina, 142);
    m_buscaArchivo = new QPushButton(QStringLiteral("..."), pagina);
    m_buscaArchivo->setObjectName(QStringLiteral("btnCedulaFonacot"));
    m_buscaArchivo->setGeometry(440, 141, 36, 24);
    auto *grupo = new QGroupBox(QStringLiteral("Incapacidades"), pagina);
    grupo->setGeometry(20, 176, 450, 52);
    m_incapacidades = new QCheckBox(QString::fromUtf8(kFonPagoIncapa), grupo);
    m_incapacidades->setObjectName(QStringLiteral("chbIgnorarIncapacidades"));
    m_incapacidades->setToolTip(QString::fromUtf8(kFonPagoIncapaHint));
    m_incapacidades->setChecked(true);
    m_incapacidades->setGeometry(12, 22, 436, 22);

    // Kept in a replaceable callback, so that the choice of the file can be answered without
    // opening a dialog. The button tests it before the call, and an empty callback counts as a
    // cancelled dialog.
    eligeArchivo = [this](const QString &propuesto) {
        return QFileDialog::getOpenFileName(this, windowTitle(), propuesto,
                                            QString::fromUtf8(kFonPagoFiltro));
    };
    // The order of the two calls counts. Reloading the legal entities changes the selected one,
    // and the format is then looked up for that selection; the other way round the format would
    // belong to the entity of the former month.
    connect(m_anio, &QSpinBox::valueChanged, this, [this] {
        actualizaRazonesSociales();
        actualizaTipoCedula();
    });
    connect(m_mes, &QComboBox::activated, this, [this] {
        actualizaRazonesSociales();
        actualizaTipoCedula();
    });
    // A change of legal entity leaves the list as it is and only the format has to be looked up
    // again.
    connect(m_razon, &QComboBox::activated, this, [this] { actualizaTipoCedula(); });
    connect(m_buscaArchivo, &QPushButton::clicked, this, [this] {
        // The proposed name has no folder; cancelling leaves it.
        const QString propuesto = QStringLiteral("Cedula_%1_Pago.csv").arg(m_mes->currentText());
        m_archivo->setText(propuesto);
        const QString elegido = eligeArchivo ? eligeArchivo(propuesto) : QString();
        if (!elegido.isEmpty()) {
            // The extension is added just when the chosen name has none: "junio" becomes
            // "junio.csv", while "junio.TXT" is kept as the user wrote it.
            m_archivo->setText(QFileInfo(elegido).suffix().isEmpty() ? elegido + QStringLiteral(".csv")
                                                                     : elegido);
        }
    });
    setParametrosControl(m_anio);
}

// Follows the same order as the delete wizard and adds the format at the end, because the format
// needs the year, the month and the legal entity already settled.
void WizCalculoConfPago::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    if (DmCliente *cliente = contexto().cliente) {
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        // Holds back valueChanged while the year is set, which would otherwise look up entities
        // and format for the new year with the old month. The blocker ends with this block, before
        // the explicit refresh below.
        const QSignalBlocker bloqueo(m_anio);
        m_anio->setValue(periodo.year > 0 ? periodo.year : m_anio->value());
        m_mes->setCurrentIndex(std::clamp(int(periodo.mes), 1, 12) - 1);
    }
    advertencia()->setText(QString::fromUtf8(kFonPagoAdvertencia));
    m_anio->setFocus();
    actualizaRazonesSociales();
    actualizaTipoCedula();
}

// Selecting row 0 does not emit activated, so a caller has to run actualizaTipoCedula afterwards
// to bring the format in line with the new selection.
void WizCalculoConfPago::actualizaRazonesSociales()
{
    m_razon->clear();
    const std::vector<std::pair<QString, QString>> razones =
        m_contexto.razonesCedulas ? m_contexto.razonesCedulas(m_anio->value(), m_mes->currentIndex() + 1)
                                  : std::vector<std::pair<QString, QString>>();
    int posicion = 0;
    for (const auto &[codigo, nombre] : razones) {
        ++posicion;
        if (codigo.isEmpty()) {
            m_razon->addItem(QString::fromUtf8(kFonTodas), QString::number(posicion));
        } else {
            m_razon->addItem(codigo + QStringLiteral(" - ") + nombre, codigo);
        }
    }
    m_razon->setEnabled(m_razon->count() > 0);
    m_lblRazon->setEnabled(m_razon->count() > 0);
    if (m_razon->count() > 0) {
        m_razon->setCurrentIndex(0);
    }
}

// Keeps the type of the imported schedule in m_tipoCedula, counted from 0, with -1 for none or for
// a missing callback. The test has to be >= 0, because 0 is a valid type and has its own text in
// the fixed list.
void WizCalculoConfPago::actualizaTipoCedula()
{
    m_tipoCedula = m_contexto.tipoCedula
                       ? m_contexto.tipoCedula(m_anio->value(), m_mes->currentIndex() + 1, razonSocial())
                       : -1;
    m_formato->setText(m_tipoCedula >= 0 ? obtieneElemento(ListasFijas::lfTipoArchivoCedula, m_tipoCedula)
                                         : QString());
}

// The comparison is by the visible text, so the filler data stored with the entry for all entities
// never leaves this method. Other entries give back the code alone, without the name shown after
// it.
QString WizCalculoConfPago::razonSocial() const
{
    if (m_razon->currentIndex() < 0 || m_razon->currentText() == QLatin1String(kFonTodas)) {
        return QString();
    }
    return m_razon->currentData().toString();
}

// Leaves the page when a schedule exists to pay against and a file name is present, in that order.
// An existing file needs the user's consent as the last step.
void WizCalculoConfPago::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    WizNomBasico::wizardBeforeMove(iNewPage, canMove);
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    // Looked up again at the moment of leaving, so that the decision and the TipoCedula parameter
    // rest on the same fresh answer and not on the one from the last change of a control.
    actualizaTipoCedula();
    if (m_tipoCedula < 0) {
        // With an entity selected the message speaks of that entity and month; with an empty list
        // it speaks of the month alone.
        canMove = errorEnControl(
            QString::fromUtf8(m_razon->currentIndex() >= 0 ? kFonPagoSinCedulaRs : kFonPagoSinCedula), m_mes);
        return;
    }
    // The trimmed text is used here and again in cargaParametros, so the name that is checked is
    // the name that is sent.
    const QString ruta = m_archivo->text().trimmed();
    if (ruta.isEmpty()) {
        dialogoError(QString::fromUtf8(kFonPagoTituloArchivo), QString::fromUtf8(kFonPagoArchivoVacio), 0);
        m_buscaArchivo->setFocus();
        canMove = false;
        return;
    }
    // A name without a folder, such as the proposed one, is looked up by Qt relative to the
    // working directory of the program.
    if (QFileInfo::exists(ruta)) {
        // The answer of the question becomes the permission to move: on a no the user stays on the
        // page with the file name still in place and can choose another one.
        canMove = dialogoConfirma(QString::fromUtf8(kFonPagoTituloArchivo),
                                  QString::fromUtf8(kFonPagoReemplazar), 0, MsgDlgBtn::mbYes);
    }
}

// Relies on the m_tipoCedula that wizardBeforeMove refreshed on the way out of the parameters
// page. Its number goes to the process and its text from the fixed list goes to the description.
void WizCalculoConfPago::cargaParametros()
{
    WizNomBasico::cargaParametros();
    const QString formato =
        m_tipoCedula >= 0 ? obtieneElemento(ListasFijas::lfTipoArchivoCedula, m_tipoCedula) : QString();
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("CedulaPago"), m_archivo->text().trimmed());
    p.addInteger(QStringLiteral("Year"), m_anio->value());
    p.addInteger(QStringLiteral("Mes"), m_mes->currentIndex() + 1);
    p.addString(QStringLiteral("RazonSocial"), razonSocial());
    p.addBoolean(QStringLiteral("IgnorarIncapacidades"), m_incapacidades->isChecked());
    p.addInteger(QStringLiteral("TipoCedula"), m_tipoCedula);
    VelaParams &d = descripciones();
    d.addString(QString::fromUtf8("Cédula de pago"), m_archivo->text().trimmed());
    d.addInteger(QString::fromUtf8("Año"), m_anio->value());
    d.addString(QStringLiteral("Mes"), m_mes->currentText());
    d.addString(QString::fromUtf8("Razón social"), razonSocial());
    d.addBoolean(QStringLiteral("Ignorar incapacidades"), m_incapacidades->isChecked());
    d.addString(QStringLiteral("Formato"), formato);
}

// ---- The credit schedule import ----

WizNomFonacotImportarCedula::WizNomFonacotImportarCedula(const ContextoWizardsFonacot &contexto,
                                                         QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    // Two pages of this wizard appear only when needed: the options when the month already has a
    // schedule, and the employees when the verification leaves creditors to review. Both are
    // always created here, and beforeMove decides which of them the user gets to see.
    setObjectName(QStringLiteral("WizNomFonacotImportarCedula"));
    setWindowTitle(QString::fromUtf8(kFonImpCaption));
    setProperty("ayuda", kFonImpAyuda);
    setArrancador("ImportarCedulasFonacot");
    setEncabezado(paginaParametros(), QString::fromUtf8(kFonImpCaption), QString());
    setEncabezado(paginaEjecucion(), QString::fromUtf8(kFonImpCaption), QString::fromUtf8(kFonImpEjecucion));
    quitaPaginaFiltros();

    QWidget *pagina = paginaParametros();
    m_anio = new QSpinBox(pagina);
    m_anio->setObjectName(QStringLiteral("txtAnio"));
    m_anio->setRange(1899, 2050);
    m_anio->setGeometry(136, 24, 80, 22);
    fonEtiqueta("Año:", m_anio, pagina, 24);
    m_mes = new QComboBox(pagina);
    m_mes->setObjectName(QStringLiteral("zcboMes"));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMeses, meses);
    m_mes->addItems(meses);
    m_mes->setGeometry(136, 52, 140, 22);
    fonEtiqueta("Mes:", m_mes, pagina, 52);
    m_razon = new QComboBox(pagina);
    m_razon->setObjectName(QStringLiteral("RS_CODIGO"));
    m_razon->setGeometry(136, 80, 360, 22);
    m_lblRazon = fonEtiqueta("Razón Social:", m_razon, pagina, 80);
    // The blank first entry stands for all legal entities and gives an empty code. It has to stay
    // at row 0, because revisaParametros walks the real entities from row 1.
    m_razon->addItem(QString(), QString());
    const std::vector<std::pair<QString, QString>> razones = m_contexto.razonesSociales
                                                                 ? m_contexto.razonesSociales()
                                                                 : std::vector<std::pair<QString, QString>>();
    for (const auto &[codigo, nombre] : razones) {
        m_razon->addItem(codigo + QStringLiteral(" = ") + nombre, codigo);
    }
    // With one legal entity or none there is nothing to choose.
    m_razon->setEnabled(razones.size() > 1);
    m_lblRazon->setEnabled(razones.size() > 1);
    m_archivo = new QLineEdit(pagina);
    m_archivo->setObjectName(QStringLiteral("sArchivo"));
    m_archivo->setReadOnly(true);
    m_archivo->setGeometry(136, 108, 300, 22);
    fonEtiqueta("Archivo:", m_archivo, pagina, 108);
    m_buscaArchivo = new QPushButton(QStringLiteral("..."), pagina);
    m_buscaArchivo->setObjectName(QStringLiteral("ArchivoSeek"));
    m_buscaArchivo->setGeometry(440, 107, 36, 24);
    // Starts with the request to choose a file. aplicaArchivo replaces it with the detected
    // format, or with a similar request when the file is not recognised.
    m_formato = new QLineEdit(QString::fromUtf8(kFonImpSinElegir), pagina);
    m_formato->setObjectName(QStringLiteral("zTipoArchivo"));
    m_formato->setReadOnly(true);
    m_formato->setGeometry(136, 136, 220, 22);
    fonEtiqueta("Formato:", m_formato, pagina, 136);
    m_activos = new QCheckBox(QString::fromUtf8(kFonImpActivos), pagina);
    m_activos->setObjectName(QStringLiteral("chkPrestamosActivos"));
    m_activos->setChecked(true);
    m_activos->setGeometry(136, 166, 380, 22);
    // A plain text notice, hidden except while verificaArchivo is working.
    m_panel = new QLabel(QStringLiteral("Verificando Archivo ..."), pagina);
    m_panel->setObjectName(QStringLiteral("PanelAnimation"));
    m_panel->setGeometry(136, 200, 300, 22);
    m_panel->hide();

    m_paginaOpciones = fonPagina("Opciones");
    auto *grupo = new QGroupBox(QString::fromUtf8(kFonImpPregunta), m_paginaOpciones);
    grupo->setGeometry(40, 40, 420, 110);
    m_noSustituir = new QRadioButton(QStringLiteral("No sustituir"), grupo);
    m_noSustituir->setObjectName(QStringLiteral("rbNoSustituir"));
    m_noSustituir->setGeometry(16, 24, 390, 22);
    m_sustituirAlgunos = new QRadioButton(QStringLiteral("Sustituir solo registros sin deducciones"), grupo);
    m_sustituirAlgunos->setObjectName(QStringLiteral("rbSustituirAlgunos"));
    m_sustituirAlgunos->setGeometry(16, 50, 390, 22);
    m_sustituirTodos = new QRadioButton(QStringLiteral("Sustituir todos los registros"), grupo);
    m_sustituirTodos->setObjectName(QStringLiteral("rbSustituirTodos"));
    m_sustituirTodos->setGeometry(16, 76, 390, 22);
    // The middle choice is the one preset here and again in showEvent. Radio buttons with the same
    // parent exclude each other, so exactly one of the three replacement parameters is true in
    // cargaParametros.
    m_sustituirAlgunos->setChecked(true);
    agregaPaginaAntesDeFiltros(m_paginaOpciones, QString::fromUtf8(kFonImpOpcionesTitulo), QString());

    m_paginaEmpleados = fonPagina("EmpleadosNoEncontrados");
    auto *ve = new QVBoxLayout(m_paginaEmpleados);
    ve->setContentsMargins(12, 8, 12, 8);
    auto *texto = new QLabel(QString::fromUtf8(kFonImpEmpleadosTexto), m_paginaEmpleados);
    texto->setWordWrap(true);
    ve->addWidget(texto);
    m_grid = new VelaGrid(m_paginaEmpleados);
    m_grid->setObjectName(QStringLiteral("ZetaCXGrid"));
    ve->addWidget(m_grid, 1);
    // The button is a child of the viewport and not of the grid, so that the rectangles given by
    // visualRect can be used directly as its position; with the grid as parent it would be off by
    // the header.
    m_botonEmpleado = new QPushButton(QStringLiteral("..."), m_grid->viewport());
    m_botonEmpleado->setObjectName(QStringLiteral("btnBuscarEmp_DevEx"));
    m_botonEmpleado->setToolTip(QString::fromUtf8(kFonImpBuscar));
    // Without focus of its own, the button leaves the grid's current cell and focus alone when it
    // is pressed, and the menu acts on the row the user was on.
    m_botonEmpleado->setFocusPolicy(Qt::NoFocus);
    // As small as the cell it sits in, whatever the buttons of the skin measure.
    m_botonEmpleado->setStyleSheet(QStringLiteral("padding: 0px; min-height: 0px; min-width: 0px;"));
    m_botonEmpleado->hide();
    m_menuEmpleado = new QMenu(this);
    m_menuEmpleado->setObjectName(QStringLiteral("PopupMenuEmpleados"));
    // "Asignado", the one column the user changes in place.
    m_casilla = new FonCasillaDelegado(
        [this](const QModelIndex &index) {
            // The clicked row is made the current one first, because cambiaElegido works on the
            // current record of the data set and receives no index. Without it the mark of another
            // row could change.
            m_grid->setCurrentIndex(index);
            // An error from the edit is caught and shown at this point, since it would otherwise
            // leave through the event handling of the view.
            atrapaError(windowTitle(), [this] { cambiaElegido(); });
        },
        this);
    auto *botones = new QHBoxLayout;
    m_todas = new QPushButton(QStringLiteral("Seleccionar todas"), m_paginaEmpleados);
    m_ninguna = new QPushButton(QStringLiteral("Desmarcar todas"), m_paginaEmpleados);
    m_ocultar = new QCheckBox(QStringLiteral("Ocultar asignados por RFC"), m_paginaEmpleados);
    m_ocultar->setObjectName(QStringLiteral("OcultarAsignados"));
    m_ocultar->setChecked(true);
    botones->addWidget(m_todas);
    botones->addWidget(m_ninguna);
    botones->addStretch(1);
    botones->addWidget(m_ocultar);
    ve->addLayout(botones);
    agregaPaginaAntesDeFiltros(m_paginaEmpleados, QString::fromUtf8(kFonImpEmpleadosTitulo),
                               QString::fromUtf8(kFonImpEmpleadosDescripcion));
    wizard().setSaltoEspecial(true);

    // Unlike the names typed elsewhere, the path always comes through this callback, since the box
    // is read-only. It receives the current path as the starting point of the dialog.
    eligeArchivo = [this](const QString &actual) {
        return QFileDialog::getOpenFileName(this, windowTitle(), actual, QString::fromUtf8(kFonImpFiltro));
    };
    connect(m_buscaArchivo, &QPushButton::clicked, this, [this] {
        // Cancelling the dialog keeps the former path. If there is one, the file is inspected
        // again all the same, so the format and the locks of year and month always follow the path
        // that is shown.
        const QString elegido = eligeArchivo ? eligeArchivo(m_archivo->text()) : QString();
        if (!elegido.isEmpty()) {
            m_archivo->setText(elegido);
        }
        if (!m_archivo->text().trimmed().isEmpty()) {
            atrapaError(windowTitle(), [this] { aplicaArchivo(); });
        }
    });
    connect(m_todas, &QPushButton::clicked, this, [this] { marcaTodas(true); });
    connect(m_ninguna, &QPushButton::clicked, this, [this] { marcaTodas(false); });
    connect(m_ocultar, &QCheckBox::clicked, this, [this] {
        if (m_contexto.calculos == nullptr) {
            return;
        }
        // A change of filter can move the data set to another record. The creditor number of the
        // current row is remembered before the change and looked up afterwards; when that row is
        // now hidden the search just does not find it.
        ClientDataSet &ds = m_contexto.calculos->cdsEmpleadosCedula();
        const QString actual =
            ds.isActive() && !ds.isEmpty() ? ds.field(QStringLiteral("NFonacotAntes")).asString() : QString();
        m_contexto.calculos->aplicarFiltroRFC(m_ocultar->isChecked());
        ajustaColumnas();
        if (!actual.isEmpty()) {
            ds.locate(QStringLiteral("NFonacotAntes"), actual);
        }
    });
    // The search button follows the focused cell wherever the grid shows it.
    const auto coloca = [this] { colocaBotonEmpleado(); };
    // The grid has no single signal for "the cell moved", so each cause is connected by itself:
    // another current cell, scrolling in both directions, columns resized or reordered, and a
    // reset of the model.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, coloca);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, coloca);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, coloca);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, coloca);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionMoved, this, coloca);
    connect(m_grid->model(), &QAbstractItemModel::modelReset, this, coloca);
    // The menu is rebuilt at each press because its suggestions belong to the current creditor.
    connect(m_botonEmpleado, &QPushButton::clicked, this, [this] { menuEmpleado()->popup(QCursor::pos()); });
    setParametrosControl(m_anio);
}

// Recognises the layout by the first heading of the file: 0 for unknown, 1 for "No_FONACOT" and 2
// for "NO_CT". The numbers are one above those of the fixed list of formats, which starts at 0.
// Only the second layout fills anio and mes; for the others they stay as the caller passed them.
int WizNomFonacotImportarCedula::detectaFormato(const QString &ruta, QString &anio, QString &mes)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The words of this message are a contract with aplicaArchivo, which searches for them to
        // tell a file that cannot be opened from other errors. Change both together.
        throw Error(QStringLiteral("Cannot open file \"%1\"").arg(ruta));
    }
    QTextStream lector(&archivo);
    const QString primera = lector.readLine();
    const QString campo = fonCamposLinea(primera).value(0);
    // The comparison distinguishes upper and lower case, so the heading has to match letter by
    // letter, once its quotes are removed.
    if (campo == QLatin1String("No_FONACOT")) {
        return 1;
    }
    if (campo != QLatin1String("NO_CT")) {
        return 0;
    }
    // Year and month are read from the first line of data, in its second and third fields:
    // "55,2024,3" gives "2024" and "3". A file with just the heading is still recognised as this
    // layout, with both strings left empty.
    const QString segunda = lector.readLine();
    if (!segunda.isEmpty()) {
        const QStringList campos = fonCamposLinea(segunda);
        anio = campos.value(1);
        mes = campos.value(2);
    }
    return 2;
}

// Runs as soon as a file is chosen, long before the verification: it detects the layout, shows its
// name and, for the per-worker layout, takes over the year and month of the file.
void WizNomFonacotImportarCedula::aplicaArchivo()
{
    const QString ruta = m_archivo->text().trimmed();
    QString anio;
    QString mes;
    try {
        m_tipoArchivo = detectaFormato(ruta, anio, mes);
    } catch (const Error &error) {
        if (error.message().toUpper().contains(QLatin1String("CANNOT OPEN FILE"))) {
            // The path is removed before the error is raised, so that the page does not keep a
            // file that could not be read. The message names the file without its folder.
            m_archivo->clear();
            throw Error(QString::fromUtf8(kFonImpAbierto).arg(QFileInfo(ruta).fileName()));
        }
        return;
    }
    if (m_tipoArchivo > 0) {
        // Steps down from the numbering of detectaFormato to that of the list: layout 2 is element
        // 1.
        m_formato->setText(obtieneElemento(ListasFijas::lfTipoArchivoCedula, m_tipoArchivo - 1));
        const bool porTrabajador = m_tipoArchivo == 2;
        if (porTrabajador) {
            const QSignalBlocker bloqueo(m_anio);
            // Text that is not a number converts to 0, which the spin box lifts to its minimum of
            // 1899. The month falls back in a similar way to the first row of the list.
            m_anio->setValue(anio.trimmed().toInt());
            const int numero = mes.trimmed().toInt();
            m_mes->setCurrentIndex(numero >= 1 && numero <= 12 ? numero - 1 : 0);
        }
        // For the per-worker layout the file itself fixes the month, so the two controls are
        // locked. Choosing a file of the other layout afterwards unlocks them.
        m_anio->setEnabled(!porTrabajador);
        m_mes->setEnabled(!porTrabajador);
    } else {
        // The year and month a per-worker file locked are the user's again.
        m_anio->setEnabled(true);
        m_mes->setEnabled(true);
        m_formato->setText(QString::fromUtf8(kFonImpSinElegir2));
        dialogoAdvertencia(windowTitle(), QString::fromUtf8(kFonImpNoFormato), 0, MsgDlgBtn::mbOK);
        // The path is emptied after the warning, and revisaParametros then asks for a file before
        // anything else.
        m_archivo->clear();
    }
}

QString WizNomFonacotImportarCedula::razonSocial() const
{
    // The blank entry carries an empty code, so there is no need for a special text as in the
    // lists of already imported schedules.
    return m_razon->currentIndex() < 0 ? QString() : m_razon->currentData().toString();
}

// The month outside 1 to 12 goes to the first row here. The grouping of the grid is turned off and
// the focus goes to the file button, since the path is the one value without a default.
void WizNomFonacotImportarCedula::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    if (DmCliente *cliente = contexto().cliente) {
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        m_anio->setValue(periodo.year > 0 ? periodo.year : m_anio->value());
        m_mes->setCurrentIndex(periodo.mes >= 1 && periodo.mes <= 12 ? int(periodo.mes) - 1 : 0);
    }
    m_sustituirAlgunos->setChecked(true);
    m_grid->setAgrupamiento(false);
    m_buscaArchivo->setFocus();
}

// Goes from the cheap checks to the costly one: the path, the file, the state of the month, the
// conflicts with earlier imports, the layout, and at last the reading of the whole file. It
// returns true just when the user may leave the page, and the first failed check ends it.
bool WizNomFonacotImportarCedula::revisaParametros()
{
    if (m_contexto.calculos == nullptr) {
        throw Error(QStringLiteral("Sin el módulo de procesos"));
    }
    ArrancadoresCalculos &calculos = *m_contexto.calculos;
    const QString ruta = m_archivo->text().trimmed();
    const QString anio = QString::number(m_anio->value());
    const QString numeroMes = QString::number(m_mes->currentIndex() + 1);
    const QString nombreMes = m_mes->currentText();
    const QString razon = razonSocial();
    // Answers the type of the schedule already imported for this month and a given entity, counted
    // from 0, or -1 when there is none. The empty code asks for the schedule of all entities.
    const auto tipoDe = [this](const QString &r) {
        return m_contexto.tipoCedula ? m_contexto.tipoCedula(m_anio->value(), m_mes->currentIndex() + 1, r)
                                     : -1;
    };
    if (ruta.isEmpty()) {
        return errorEnControl(QString::fromUtf8(kFonImpSinArchivo), m_buscaArchivo);
    }
    if (!QFileInfo::exists(ruta)) {
        return errorEnControl(QStringLiteral("El archivo ") + ruta + QStringLiteral(" no existe"),
                              m_buscaArchivo);
    }
    // Status 3 is the closed state that the message names. Nothing can be imported for that month
    // any more, whatever the file says, so this comes before the checks against earlier schedules.
    if (calculos.getNominaAfectada(anio, numeroMes, razon) == 3) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kFonImpCerrado), 0);
        return false;
    }
    // A month is imported either for all entities at once or entity by entity, not both. This half
    // refuses a single entity when the schedule for all is already there; the loop below refuses
    // the opposite case.
    if (!razon.isEmpty() && tipoDe(QString()) >= 0) {
        return errorEnControl(QString::fromUtf8(kFonImpTodas).arg(nombreMes, anio), m_razon);
    }
    const int existente = tipoDe(razon);
    // A second import for the same month and entity has to use the same layout. With an existing
    // type 0 and a file of layout 2, the values 0 and 2 - 1 = 1 differ and the import is refused.
    // An unknown layout skips this check and is reported further down.
    if (existente >= 0 && m_tipoArchivo > 0 && existente != m_tipoArchivo - 1) {
        return errorEnControl(
            QString::fromUtf8(kFonImpOtroFormato)
                .arg(nombreMes, anio, obtieneElemento(ListasFijas::lfTipoArchivoCedula, existente)),
            m_buscaArchivo);
    }
    // With no entity chosen, one schedule found for any single entity is enough to refuse. The
    // loop starts at 1 to pass over the blank entry, which would ask again for the schedule of
    // all.
    if (razon.isEmpty()) {
        for (int i = 1; i < m_razon->count(); ++i) {
            if (tipoDe(m_razon->itemData(i).toString()) >= 0) {
                return errorEnControl(QString::fromUtf8(kFonImpPorRazon).arg(nombreMes, anio), m_razon);
            }
        }
    }
    if (m_tipoArchivo < 1) {
        dialogoAdvertencia(windowTitle(), QString::fromUtf8(kFonImpNoFormato), 0, MsgDlgBtn::mbOK);
        return false;
    }
    // m_archivoVerif holds the path of the last accepted verification. A different path is
    // verified without asking; for the same path the user decides, and a no moves on with the
    // results already loaded.
    if (ruta != m_archivoVerif) {
        return verificaArchivo();
    }
    if (dialogoConfirma(windowTitle(),
                        QStringLiteral("El archivo ") + ruta + QString::fromUtf8(" ya fué verificado.") +
                            QStringLiteral("\r\n") + QString::fromUtf8(kFonImpYaVerificado),
                        0, MsgDlgBtn::mbYes)) {
        return verificaArchivo();
    }
    return true;
}

// Sends the parameters and the file for parsing, refreshes the list of employees and shows the
// rejected lines if there are any. The return value is the user's decision in that list, or true
// when there were no errors.
bool WizNomFonacotImportarCedula::verificaArchivo()
{
    const ContextoWizardNomina &c = contexto();
    if (c.procesos == nullptr || c.arrancadores == nullptr || m_contexto.calculos == nullptr) {
        return errorEnControl(QStringLiteral("No hay un módulo de procesos"), m_archivo);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->show();
    // The call below blocks the event loop, so a plain show would not be drawn until the work was
    // over. repaint draws the notice at once.
    m_panel->repaint();
    // Qt keeps override cursors on a stack, so each one set needs its restore. The guard does this
    // on each way out, an exception included; otherwise the waiting cursor would stay for the
    // whole application.
    const auto restaura = qScopeGuard([this] {
        m_panel->hide();
        QApplication::restoreOverrideCursor();
    });
    // Emptied first, so that nothing from an earlier attempt stays in the list; cargaParametros
    // then writes the values now on the pages.
    parameterList() = VelaParams();
    cargaParametros();
    c.arrancadores->listas().getListaASCII(QStringLiteral("ImportarCedulasFonacotGetListaASCII"),
                                           parameterList(), true);
    // Done before the filter on errors narrows the process data set, and also when there are no
    // errors, because beforeMove needs to know in any case whether the employees page is required.
    muestraEmpleados();
    bool aceptado = true;
    ClientDataSet &ds = c.procesos->cdsDataSet();
    if (c.procesos->errorCount() >= 1) {
        ImportaArchivo::filtraErrores(ds, true);
        // The filter is lifted as soon as this block ends, after the error window closes. The
        // later steps then find the complete data set again, even if showing the window throws.
        const auto quita = qScopeGuard([&ds] { ImportaArchivo::filtraErrores(ds, false); });
        const std::pair<const char *, const char *> columnas[] = {{"RENGLON", "Renglón"},
                                                                  {"NO_FONACOT", "Número Fonacot"},
                                                                  {"RFC", "RFC"},
                                                                  {"NOMBRE", "Nombre"},
                                                                  {"NO_CREDITO", "Número de crédito"},
                                                                  {"RETENCION_MENSUAL", "Retención mensual"},
                                                                  {"CLAVE_EMPLEADO", "Clave del empleado"},
                                                                  {"PLAZO", "Plazo"},
                                                                  {"CUOTAS_PAGADAS", "Cuotas pagadas"},
                                                                  {"REUBICADO", "Reubicado"},
                                                                  {"NUM_ERROR", "Errores"},
                                                                  {"DESC_ERROR", "Descripción de Errores"}};
        // Hides every field first and then shows the listed ones, so that a field that is not in
        // the table does not appear with its raw name.
        for (int i = 0; i < ds.fieldCount(); ++i) {
            ds.fieldAt(i).setVisible(false);
        }
        for (const auto &[campo, caption] : columnas) {
            if (Field *f = ds.findField(QString::fromLatin1(campo))) {
                f->setDisplayLabel(QString::fromUtf8(caption));
                // NOMBRE and CLAVE_EMPLEADO receive their caption but stay hidden in this list.
                // qstrcmp compares the contents of the texts; comparing the pointers would not.
                f->setVisible(qstrcmp(campo, "NOMBRE") != 0 && qstrcmp(campo, "CLAVE_EMPLEADO") != 0);
            }
        }
        aceptado = muestraGridShow(ds, [] {
            return std::unique_ptr<BaseGridShow>(std::make_unique<NomFonacotImportarCedulaGridShow>());
        });
    }
    // Only an accepted result is remembered. After a refusal the stored path is empty, so the next
    // attempt verifies the same file without the question.
    m_archivoVerif = aceptado ? m_archivo->text().trimmed() : QString();
    return aceptado;
}

// Matches the creditors to employees, applies the filter in force and prepares the grid. It runs
// after each verification, so it must leave no trace of the former fields or delegates. The
// callers have already checked that calculos is not null.
void WizNomFonacotImportarCedula::muestraEmpleados()
{
    ArrancadoresCalculos &calculos = *m_contexto.calculos;
    calculos.verificarEmpleadosCedulaFonacot();
    calculos.aplicarFiltroRFC(m_ocultar->isChecked());
    ClientDataSet &ds = calculos.cdsEmpleadosCedula();
    const std::pair<const char *, const char *> columnas[] = {{"NFonacotAntes", "# Fonacot"},
                                                              {"NombreAntes", "Nombre"},
                                                              {"RFCAntes", "RFC"},
                                                              {"NombreActual", "Empleado"},
                                                              {"Elegido", "Asignado"}};
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
        // Everything is read-only except the mark "Elegido", which the loop below opens. The
        // employee is not typed in the grid: escribeAsignacion lifts the protection for the moment
        // of its own write.
        ds.fieldAt(i).setReadOnly(true);
    }
    for (const auto &[campo, caption] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setDisplayLabel(QString::fromUtf8(caption));
            f->setVisible(true);
            f->setReadOnly(qstrcmp(campo, "Elegido") != 0);
        }
    }
    // Detaching and attaching again makes the grid take up the data set with the captions and
    // visibility just set, although it is the same object as before.
    m_grid->setDataSet(nullptr);
    m_grid->setDataSet(&ds);
    for (int col = 0; col < m_grid->model()->columnCount(); ++col) {
        // The mark may sit in another column than the last time, so the delegates of all columns
        // are cleared first. Setting null does not delete m_casilla, which belongs to the wizard
        // and is used again.
        m_grid->setItemDelegateForColumn(col, nullptr);
    }
    const int elegido = m_grid->tableModel()->columnOf(QStringLiteral("Elegido"));
    if (elegido >= 0) {
        m_grid->setItemDelegateForColumn(elegido, m_casilla);
    }
    ajustaColumnas();
    // The count is taken with the RFC filter already applied, so it speaks of the rows that the
    // data set offers at that moment. beforeMove uses the flag to put the employees page in the
    // path or leave it out.
    m_conEmpleados = ds.recordCount() > 0;
}

// Fits the columns to their contents and widens the employee column by 20 pixels to make room for
// the search button, which would otherwise cover the end of the name. The button is placed last,
// because the widths have just moved its cell.
void WizNomFonacotImportarCedula::ajustaColumnas()
{
    m_grid->resizeColumnsToContents();
    const int columna = m_grid->tableModel()->columnOf(QStringLiteral("NombreActual"));
    if (columna >= 0) {
        m_grid->setColumnWidth(columna, m_grid->columnWidth(columna) + 20);
    }
    colocaBotonEmpleado();
}

// Shows the button only when the current cell belongs to the employee column. If that column is
// missing its index is -1, which no valid cell has, so the button is hidden.
void WizNomFonacotImportarCedula::colocaBotonEmpleado()
{
    const QModelIndex actual = m_grid->currentIndex();
    const int columna = m_grid->tableModel()->columnOf(QStringLiteral("NombreActual"));
    const QRect celda = actual.isValid() && actual.column() == columna ? m_grid->visualRect(actual) : QRect();
    if (celda.isEmpty()) {
        m_botonEmpleado->hide();
        return;
    }
    const int lado = celda.height();
    // A square as high as the cell, set against its right edge. QRect::right() is the last pixel
    // inside, hence the + 1: a cell from x 100 with width 80 and height 20 has right 179, and the
    // button goes from 160 to 179.
    m_botonEmpleado->setGeometry(celda.right() - lado + 1, celda.top(), lado, lado);
    m_botonEmpleado->show();
    m_botonEmpleado->raise();
}

// Builds the menu for the current creditor: remove the employee, one entry per suggestion, search,
// and close. The same QMenu object is cleared and filled again, which also deletes the actions it
// owned before.
QMenu *WizNomFonacotImportarCedula::menuEmpleado()
{
    m_menuEmpleado->clear();
    const auto accion = [this](const QString &texto, std::function<void()> trabajo) {
        // A single "&" in a menu text marks a shortcut letter and is not drawn. Doubling it shows
        // a name with "&" as it is written.
        QAction *a = m_menuEmpleado->addAction(QString(texto).replace(u'&', QStringLiteral("&&")));
        connect(a, &QAction::triggered, this,
                [this, trabajo = std::move(trabajo)] { atrapaError(windowTitle(), trabajo); });
        return a;
    };
    accion(QString::fromUtf8(kFonImpNoAsignar), [this] { quitaEmpleado(); });
    ClientDataSet *ds = m_contexto.calculos != nullptr ? &m_contexto.calculos->cdsEmpleadosCedula() : nullptr;
    if (ds != nullptr && ds->isActive() && !ds->isEmpty()) {
        // Entries "number|name|detail" joined by '*'.
        const QString sugerencias = ds->field(QStringLiteral("EmpleadosEncontrados")).asString();
        // SkipEmptyParts keeps a leading, trailing or doubled "*" from giving an empty entry.
        // "12|Uno|ABC*15|Dos|DEF" gives "12 - Uno (ABC)" and "15 - Dos (DEF)"; a missing part is
        // left empty by value().
        for (const QString &entrada : sugerencias.split(u'*', Qt::SkipEmptyParts)) {
            const QStringList partes = entrada.split(u'|');
            const QString numero = partes.value(0);
            const QString valor = QStringLiteral("%1 - %2").arg(numero, partes.value(1));
            QAction *a = accion(QStringLiteral("%1 - %2 (%3)").arg(numero, partes.value(1), partes.value(2)),
                                [this, numero, valor] { asignaEmpleado(numero, valor); });
            a->setData(numero.trimmed().toInt());
        }
    }
    accion(QString::fromUtf8(kFonImpBuscar), [this] { buscaEmpleadoDelCreditor(); });
    m_menuEmpleado->addSeparator();
    accion(QString::fromUtf8(kFonImpCerrar), [] {});
    return m_menuEmpleado;
}

// Inverts the mark of the current record and posts it at once, so that there is no pending edit
// when the user leaves the page. Only muestraEmpleados leaves this field open for writing.
void WizNomFonacotImportarCedula::cambiaElegido()
{
    ClientDataSet &ds = m_contexto.calculos->cdsEmpleadosCedula();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    Field &elegido = ds.field(QStringLiteral("Elegido"));
    ds.edit();
    elegido.setAsBoolean(!elegido.asBoolean());
    ds.post();
}

// Clears the number, puts the not-found text in place of the name and takes the mark away, all in
// one write. A row that already shows that text is left as it is.
void WizNomFonacotImportarCedula::quitaEmpleado()
{
    ClientDataSet &ds = m_contexto.calculos->cdsEmpleadosCedula();
    if (!ds.isActive() || ds.isEmpty() ||
        ds.field(QStringLiteral("NombreActual")).asString() == QString::fromUtf8(kFonImpNoEncontrado)) {
        return;
    }
    escribeAsignacion(QString(), QString::fromUtf8(kFonImpNoEncontrado), false);
}

// The search fills both values and returns whether the user chose somebody. A missing callback or
// a cancelled search changes nothing, and asignaEmpleado applies the same rules as for a
// suggestion.
void WizNomFonacotImportarCedula::buscaEmpleadoDelCreditor()
{
    QString numero;
    QString nombre;
    if (m_contexto.buscaEmpleado && m_contexto.buscaEmpleado(numero, nombre)) {
        asignaEmpleado(numero, numero + QStringLiteral(" - ") + nombre);
    }
}

// Ties an employee to the current creditor, under the rule that one employee belongs to at most
// one creditor number. It returns true when the row ends with that employee, whether it was
// written now or was there before.
bool WizNomFonacotImportarCedula::asignaEmpleado(const QString &numero, const QString &texto)
{
    if (m_contexto.calculos == nullptr) {
        return false;
    }
    ClientDataSet &ds = m_contexto.calculos->cdsEmpleadosCedula();
    if (!ds.isActive() || ds.isEmpty()) {
        return false;
    }
    const int empleado = numero.trimmed().toInt();
    // The conversion runs before ok is read, and ok is what keeps an empty cell out: it converts
    // to 0 with ok false, so a row without an employee does not match even when the number looked
    // for is 0.
    const auto suyo = [empleado](const ClientDataSet &renglon) {
        bool ok = false;
        return renglon.field(QStringLiteral("NEmpleadoActual")).asString().trimmed().toInt(&ok) == empleado &&
               ok;
    };
    // The same employee again is a success without a write, so the mark of the row stays as the
    // user left it.
    if (suyo(ds)) {
        return true;
    }
    const QString creditor = ds.field(QStringLiteral("NFonacotAntes")).asString();
    {
        // Every creditor of the schedule counts, also those the filter hides: an employee tied by
        // RFC is tied though his row is not shown.
        ClientDataSet todos;
        // The clone walks the rows with its own position, so the grid's current row, which is
        // about to be written, does not move. The block ends the clone before the write.
        todos.cloneCursor(ds, true, false);
        for (todos.first(); !todos.eof(); todos.next()) {
            // Rows with the same creditor number are not a conflict, since they are the same
            // person in the schedule. Only another number with this employee stops the assignment.
            if (suyo(todos) && todos.field(QStringLiteral("NFonacotAntes")).asString() != creditor) {
                dialogoAdvertencia(windowTitle(), QString::fromUtf8(kFonImpYaAsignado), 0, MsgDlgBtn::mbOK);
                return false;
            }
        }
    }
    if (!escribeAsignacion(numero.trimmed(), texto, true)) {
        return false;
    }
    // The new name can be longer, so the widths are adjusted. The row is then looked up again by
    // the creditor number saved before the write, in case posting moved the current record.
    ajustaColumnas();
    ds.locate(QStringLiteral("NFonacotAntes"), creditor);
    return true;
}

// The single place that writes the employee, the name and the mark, so the three always change
// together. An empty number clears the field instead of storing an empty text.
bool WizNomFonacotImportarCedula::escribeAsignacion(const QString &numero, const QString &texto, bool elegido)
{
    ClientDataSet &ds = m_contexto.calculos->cdsEmpleadosCedula();
    Field &empleado = ds.field(QStringLiteral("NEmpleadoActual"));
    Field &nombre = ds.field(QStringLiteral("NombreActual"));
    // The grid shows them read-only; the assignment is the wizard's to write.
    const auto restaura =
        qScopeGuard([&empleado, &nombre, antes = empleado.isReadOnly(), antesNombre = nombre.isReadOnly()] {
            empleado.setReadOnly(antes);
            nombre.setReadOnly(antesNombre);
        });
    empleado.setReadOnly(false);
    nombre.setReadOnly(false);
    try {
        ds.edit();
        if (numero.isEmpty()) {
            empleado.clear();
        } else {
            empleado.setAsString(numero);
        }
        nombre.setAsString(texto);
        ds.field(QStringLiteral("Elegido")).setAsBoolean(elegido);
        ds.post();
    } catch (const std::exception &) {
        // A failed post leaves the record in editing; cancelling drops the half-written values so
        // that the row shows its former employee. The failure may also come before the edit began,
        // hence the test.
        if (ds.isEditing()) {
            ds.cancel();
        }
        dialogoError(windowTitle(), QString::fromUtf8(kFonImpFallaAsignar), 0);
        return false;
    }
    return true;
}

// Runs through the rows that the data set shows under its current filter, so creditors hidden by
// the RFC filter keep their mark.
void WizNomFonacotImportarCedula::marcaTodas(bool elegido)
{
    if (m_contexto.calculos == nullptr) {
        return;
    }
    ClientDataSet &ds = m_contexto.calculos->cdsEmpleadosCedula();
    if (!ds.isActive()) {
        return;
    }
    const QString actual = ds.isEmpty() ? QString() : ds.field(QStringLiteral("NFonacotAntes")).asString();
    {
        // The grid is detached from the changes during the loop, which spares it one refresh per
        // record and keeps it from following the moving position. The return to the former row
        // happens inside the same block, so the grid sees just the final position.
        const ClientDataSet::ControlsDisabled sinControles(ds);
        for (ds.first(); !ds.eof(); ds.next()) {
            ds.edit();
            ds.field(QStringLiteral("Elegido")).setAsBoolean(elegido);
            ds.post();
        }
        if (!actual.isEmpty()) {
            ds.locate(QStringLiteral("NFonacotAntes"), actual);
        }
    }
}

// Works out the path at each move from two flags instead of fixed page numbers. With an earlier
// schedule and no employees to review the path is parameters, options, execution; with employees
// and no earlier schedule it is parameters, employees, execution.
void WizNomFonacotImportarCedula::beforeMove(int &iNewPage, bool &canMove)
{
    QStackedWidget *paginas = wizardControl();
    QWidget *actual = paginas->currentWidget();
    // Going back uses the flags as the last move forward left them, so the user returns through
    // the same pages. On the first page, or on one that is not in the path, iNewPage stays as it
    // came.
    if (!wizard().adelante()) {
        std::vector<QWidget *> orden = {paginaParametros()};
        if (m_conOpciones) {
            orden.push_back(m_paginaOpciones);
        }
        if (m_conEmpleados) {
            orden.push_back(m_paginaEmpleados);
        }
        orden.push_back(paginaEjecucion());
        const auto posicion = std::find(orden.begin(), orden.end(), actual);
        if (posicion != orden.end() && posicion != orden.begin()) {
            iNewPage = paginas->indexOf(*(posicion - 1));
        }
        return;
    }
    if (actual == paginaParametros()) {
        // This call can read the file and change m_conEmpleados, so the path has to be built after
        // it and not before.
        canMove = revisaParametros();
        // The count decides whether the question of what to replace makes sense. It is taken again
        // at each move off the parameters page, because the year, month or entity may have
        // changed.
        m_conOpciones = m_contexto.calculos != nullptr &&
                        m_contexto.calculos->getConteoCedula(QString::number(m_anio->value()),
                                                             QString::number(m_mes->currentIndex() + 1),
                                                             razonSocial()) > 0;
        if (!canMove) {
            return;
        }
    }
    std::vector<QWidget *> orden = {paginaParametros()};
    if (m_conOpciones) {
        orden.push_back(m_paginaOpciones);
    }
    if (m_conEmpleados) {
        orden.push_back(m_paginaEmpleados);
    }
    orden.push_back(paginaEjecucion());
    const auto posicion = std::find(orden.begin(), orden.end(), actual);
    if (posicion != orden.end() && posicion + 1 != orden.end()) {
        QWidget *siguiente = *(posicion + 1);
        iNewPage = paginas->indexOf(siguiente);
        if (siguiente == m_paginaOpciones) {
            const QString anio = QString::number(m_anio->value());
            const QString razon = razonSocial();
            // arg with several strings replaces the markers in one pass, so a percent sign inside
            // the name of an entity is not taken for another marker.
            dialogoAdvertencia(windowTitle(),
                               razon.isEmpty()
                                   ? QString::fromUtf8(kFonImpYaImportada).arg(m_mes->currentText(), anio)
                                   : QString::fromUtf8(kFonImpYaImportadaRs)
                                         .arg(m_mes->currentText(), anio, m_razon->currentText()),
                               0, MsgDlgBtn::mbOK);
            m_sustituirAlgunos->setFocus();
        } else if (siguiente == m_paginaEmpleados) {
            // The module can be used here without a test, because m_conEmpleados is set by
            // muestraEmpleados alone, and verificaArchivo does not reach it without the module.
            const int n = m_contexto.calculos->cdsEmpleadosCedula().recordCount();
            dialogoInformacion(windowTitle(),
                               QStringLiteral("Existe(n) ") + QString::number(n) +
                                   QString::fromUtf8(kFonImpSinEmpleado) + QStringLiteral("\r\n") +
                                   QString::fromUtf8(kFonImpRevise),
                               0);
        }
    }
}

// Used for two purposes: verificaArchivo calls it to have the file parsed, and the same values
// describe the import itself. A new parameter therefore also travels with the verification.
void WizNomFonacotImportarCedula::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Year"), m_anio->value());
    p.addInteger(QStringLiteral("Mes"), m_mes->currentIndex() + 1);
    p.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    p.addBoolean(QStringLiteral("NoSustituir"), m_noSustituir->isChecked());
    p.addBoolean(QStringLiteral("SustituirRegistrosSinDeducciones"), m_sustituirAlgunos->isChecked());
    p.addBoolean(QStringLiteral("SustituirTodos"), m_sustituirTodos->isChecked());
    p.addString(QStringLiteral("RazonSocial"), razonSocial());
    // Stays an empty variant when there is no active data set. Otherwise it carries the creditors
    // with the employee and the mark the user left on them.
    OleVariant empleados;
    if (m_contexto.calculos != nullptr && m_contexto.calculos->cdsEmpleadosCedula().isActive()) {
        empleados = DmProcesos::datosDeDataSet(m_contexto.calculos->cdsEmpleadosCedula());
    }
    p.addVariant(QStringLiteral("EmpleadosEncontrados"), empleados);
    // Sent counted from 1, as detectaFormato gives it. The payment file sends its TipoCedula
    // counted from 0, so the two parameters must not be mixed up.
    p.addInteger(QStringLiteral("TipoArchivo"), m_tipoArchivo);
    p.addBoolean(QStringLiteral("EmpleadosBaja"), m_activos->isChecked());
    VelaParams &d = descripciones();
    d.addInteger(QString::fromUtf8("Año"), m_anio->value());
    d.addInteger(QStringLiteral("Mes"), m_mes->currentIndex() + 1);
    d.addString(QString::fromUtf8("Razón social"), razonSocial());
    d.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    d.addBoolean(QStringLiteral("No sustituir"), m_noSustituir->isChecked());
    d.addBoolean(QStringLiteral("Sustituir sin deducciones"), m_sustituirAlgunos->isChecked());
    d.addBoolean(QStringLiteral("Sustituir todos los registros"), m_sustituirTodos->isChecked());
    d.addString(QStringLiteral("Formato"),
                m_tipoArchivo > 0 ? obtieneElemento(ListasFijas::lfTipoArchivoCedula, m_tipoArchivo - 1)
                                  : QString());
}

// ---- The month's payroll ranges ----

std::pair<int, int> RangosFonacot::periodosDelMes(const std::vector<PeriodoFonacot> &periodos, int tipo,
                                                  int mes, bool mesFonacot)
{
    // Finds the first unbroken run of periods of one type that belong to the month. The list has
    // to come ordered by period within each type. With numbers 20 to 24 in months 5, 6, 6, 7, 6
    // and month 6 the result is {21, 22}; number 24 is not reached. Without a match the result is
    // {0, 0}.
    int inicial = 0;
    int final = 0;
    bool dentro = false;
    for (const PeriodoFonacot &p : periodos) {
        if (p.tipo != tipo) {
            continue;
        }
        // The periods carry two months, and the global flag read by the wizards decides which one
        // places a period.
        const int suyo = mesFonacot ? p.mesFonacot : p.mes;
        if (!dentro) {
            // Only a period marked as calendario can open the range. Once it is open, the
            // following periods of the same month extend it whatever their mark.
            if (suyo == mes && p.calendario) {
                dentro = true;
                inicial = p.numero;
                final = p.numero;
            }
        } else if (suyo == mes) {
            final = p.numero;
        } else {
            // The first period of another month closes the range. Going on would join a later run
            // of the same month number to this one.
            break;
        }
    }
    return {inicial, final};
}

// Returns a pointer into the caller's vector, valid just while that vector is unchanged, or null
// when the type has no such number. The number alone is not enough, since different types repeat
// the same numbers.
const PeriodoFonacot *RangosFonacot::busca(const std::vector<PeriodoFonacot> &periodos, int tipo, int numero)
{
    for (const PeriodoFonacot &p : periodos) {
        if (p.tipo == tipo && p.numero == numero) {
            return &p;
        }
    }
    return nullptr;
}

OleVariant RangosFonacot::slot(int tipo, int inicial, int final, DateTime inicio, DateTime fin)
{
    // The bounds include both ends, so (0, 4) makes five places: type, first number, last number,
    // start date and end date. The process reads them by position, so the order is part of the
    // agreement with it.
    OleVariant s = OleVariant::createArray(0, 4);
    s.setAt(0, OleVariant(tipo));
    s.setAt(1, OleVariant(inicial));
    s.setAt(2, OleVariant(final));
    // The dates travel as their number of days, not as date values.
    s.setAt(3, OleVariant(inicio.days()));
    s.setAt(4, OleVariant(fin.days()));
    return s;
}

bool RangosFonacot::delMes(const std::vector<PeriodoFonacot> &periodos, int tipos, int mes, bool mesFonacot,
                           OleVariant &rangos)
{
    // One slot per type, placed at the index of the type itself. As the upper bound is included,
    // the array has one place more than there are types, and that one is left unset; MaxTiposNom
    // tells how many count.
    rangos = OleVariant::createArray(0, tipos);
    bool bien = true;
    for (int t = 0; t < tipos; ++t) {
        const auto [inicial, final] = periodosDelMes(periodos, t, mes, mesFonacot);
        DateTime inicio;
        DateTime fin;
        // A type without periods in the month is no error. It still gets its slot, with both
        // numbers 0 and the dates at their default, so that the index of the following types does
        // not shift.
        if (inicial > 0) {
            const PeriodoFonacot *primero = busca(periodos, t, inicial);
            const PeriodoFonacot *ultimo = busca(periodos, t, final);
            // Every type with periods in the month counts, not only the last one checked.
            if (inicial > final || primero == nullptr || ultimo == nullptr) {
                bien = false;
            } else {
                inicio = primero->inicio;
                fin = ultimo->fin;
            }
        }
        rangos.setAt(t, slot(t, inicial, final, inicio, fin));
    }
    return bien;
}

RangosNominaFonacot::RangosNominaFonacot(QWidget *parent)
    : QGroupBox(QString::fromUtf8("Rangos de Nóminas:"), parent)
{
    setObjectName(QStringLiteral("GBRangosNominas"));
    // The layout belongs to the group box because it is built with it as parent. creaFilas later
    // takes it back from layout() and relies on it being a QVBoxLayout.
    new QVBoxLayout(this);
}

void RangosNominaFonacot::creaFilas(const std::vector<PeriodoFonacot> &periodos,
                                    const QStringList &tiposNomina, int mes, bool mesFonacot)
{
    // Deleting the row widget also deletes its label and boxes and takes it out of the layout. The
    // structures are cleared right after, as their pointers no longer lead anywhere.
    for (const Fila &f : m_filas) {
        delete f.renglon;
    }
    m_filas.clear();
    auto *v = static_cast<QVBoxLayout *>(layout());
    // The index in the list of type names is the type number that the periods carry, so the list
    // must not be sorted or filtered before it gets here.
    for (int t = 0; t < int(tiposNomina.size()); ++t) {
        QStringList numeros;
        for (const PeriodoFonacot &p : periodos) {
            if (p.tipo == t) {
                numeros << QString::number(p.numero);
            }
        }
        // A type with no periods in the year gets no row. The rows therefore do not match the type
        // numbers one to one, which is why each keeps its own tipo.
        if (numeros.isEmpty()) {
            continue;
        }
        Fila fila;
        fila.tipo = t;
        fila.renglon = new QWidget(this);
        fila.renglon->setObjectName(QStringLiteral("Panel%1").arg(t));
        auto *h = new QHBoxLayout(fila.renglon);
        h->setContentsMargins(0, 0, 0, 0);
        // section with -1 takes what follows the last "=", so "1=Semanal" shows as "Semanal:". A
        // name without "=" is shown whole.
        auto *nombre = new QLabel(tiposNomina.at(t).section(u'=', -1) + u':', fila.renglon);
        nombre->setMinimumWidth(110);
        nombre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fila.inicial = new QComboBox(fila.renglon);
        fila.inicial->setObjectName(QStringLiteral("Inicial%1").arg(t));
        fila.final = new QComboBox(fila.renglon);
        fila.final->setObjectName(QStringLiteral("Final%1").arg(t));
        for (QComboBox *cb : {fila.inicial, fila.final}) {
            cb->addItems(numeros);
            cb->setMinimumWidth(80);
        }
        // Proposes the range of the month, which the user can then change. A number that is not in
        // the list gives -1 from findText, and max turns that into the first entry; so a type
        // without periods in the month begins with its first period at both ends.
        const auto [inicial, final] = RangosFonacot::periodosDelMes(periodos, t, mes, mesFonacot);
        fila.inicial->setCurrentIndex(std::max(0, fila.inicial->findText(QString::number(inicial))));
        fila.final->setCurrentIndex(std::max(0, fila.final->findText(QString::number(final))));
        h->addWidget(nombre);
        h->addWidget(fila.inicial);
        h->addWidget(new QLabel(QStringLiteral("a"), fila.renglon));
        h->addWidget(fila.final);
        h->addStretch(1);
        v->addWidget(fila.renglon);
        m_filas.push_back(fila);
    }
}

// Turns the rows into the same slots as delMes, but one after another for the visible rows, with
// the type inside each slot. It returns false at the first wrong row and leaves in falla the box
// to correct; in that case rangos is only partly filled and must not be used.
bool RangosNominaFonacot::rangos(const std::vector<PeriodoFonacot> &periodos, OleVariant &rangos,
                                 QWidget *&falla) const
{
    rangos = OleVariant::createArray(0, int(m_filas.size()));
    int siguiente = 0;
    for (const Fila &f : m_filas) {
        const int inicial = f.inicial->currentText().toInt();
        const int final = f.final->currentText().toInt();
        const PeriodoFonacot *primero = RangosFonacot::busca(periodos, f.tipo, inicial);
        if (primero == nullptr) {
            falla = f.inicial;
            return false;
        }
        const PeriodoFonacot *ultimo = RangosFonacot::busca(periodos, f.tipo, final);
        // Equal numbers are a valid range of a single period; just an end below the start is
        // refused. The dates go from the start of the first period to the end of the last one.
        if (ultimo == nullptr || final < inicial) {
            falla = f.final;
            return false;
        }
        rangos.setAt(siguiente++, RangosFonacot::slot(f.tipo, inicial, final, primero->inicio, ultimo->fin));
    }
    return true;
}

// ---- The month's payment ----

namespace {

const char *const kFonPagCaption = "Calcular pago de Fonacot";
const char *const kFonPagParametrosTitulo = "Nóminas a pagar";
const char *const kFonPagParametrosDescripcion =
    "En este paso deberá seleccionar las nóminas que comprende el pago de Fonacot del mes seleccionado.";
const char *const kFonPagRangosTitulo = " Parámetros para realizar el pago";
const char *const kFonPagRangosDescripcion = "Complete los campos para indicar los parámetros del pago. ";
const char *const kFonPagAjusteTitulo = "Definición de parámetros";
const char *const kFonPagAjusteDescripcion =
    "Deberá indicar el tipo de préstamo de ajuste y si desea reportar las incapacidades.";
const char *const kFonPagAdvertencia =
    "Al ejecutar el proceso se calculará el pago de retenciones de Fonacot correspondientes al mes y año "
    "indicados.";
const char *const kFonCerrado = "El cálculo de Fonacot se encuentra cerrado";
const char *const kFonSinPeriodos = "No existen periodos definidos para el año %1";
const char *const kFonErrorMes = "Error al revisar periodos que acumulan al mes";
const char *const kFonRangoInvalido = "Debe especificarse un valor válido de rango de nóminas";
const char *const kFonAjusteIgual =
    "El Tipo de Préstamo para Ajuste no puede ser igual al Tipo de Préstamo de Fonacot";
constexpr int kFonPagAyuda = 348000;
constexpr int kFonPagProceso = 135;
// Read as text, this global gives the loan type of Fonacot that tipoFonacot returns for both the
// payment and the adjustment.
constexpr int kFonGlobalTipo = 211;
// Read as a yes or no, this global decides in mesFonacot which of the two months of a period
// counts.
constexpr int kFonGlobalMensual = 328;
constexpr int kFonPagGlobalAjuste = 2068;

} // namespace

WizNomCalcularPagoFonacot::WizNomCalcularPagoFonacot(const ContextoWizardsFonacot &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    // The path has a range page that is used only when the user filters by payroll ranges. The
    // filters page is removed, as the payment takes no choice of employees here.
    setObjectName(QStringLiteral("WizNomCalcularPagoFonacot"));
    setWindowTitle(QString::fromUtf8(kFonPagCaption));
    setProperty("ayuda", kFonPagAyuda);
    setArrancador("CalcularPagoFonacot");
    setEncabezado(paginaParametros(), QString::fromUtf8(kFonPagParametrosTitulo),
                  QString::fromUtf8(kFonPagParametrosDescripcion));
    quitaPaginaFiltros();
    wizard().setSaltoEspecial(true);

    QWidget *pagina = paginaParametros();
    m_anio = new QSpinBox(pagina);
    m_anio->setObjectName(QStringLiteral("YearDefaultAct"));
    m_anio->setRange(1899, 2050);
    m_anio->setGeometry(176, 40, 80, 22);
    // The label is placed again after its creation because the texts on this page need more than
    // the standard 110 pixels.
    fonEtiqueta("Año:", m_anio, pagina, 40)->setGeometry(20, 40, 150, 22);
    m_mes = new QComboBox(pagina);
    m_mes->setObjectName(QStringLiteral("MesDefault"));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMeses, meses);
    m_mes->addItems(meses);
    m_mes->setGeometry(176, 68, 140, 22);
    fonEtiqueta("Mes:", m_mes, pagina, 68)->setGeometry(20, 68, 150, 22);
    m_tipoFonacot = new VelaTextBox(pagina);
    m_tipoFonacot->setObjectName(QStringLiteral("TipoPrestamo"));
    m_tipoFonacot->setGeometry(176, 96, 260, 22);
    fonEtiqueta("Tipo de préstamo Fonacot:", m_tipoFonacot, pagina, 96)->setGeometry(6, 96, 164, 22);
    auto *filtro = new QGroupBox(QStringLiteral("Filtrar por:"), pagina);
    filtro->setObjectName(QStringLiteral("RGFiltro"));
    filtro->setGeometry(176, 128, 260, 52);
    m_porMes = new QRadioButton(QStringLiteral("Mes"), filtro);
    m_porMes->setGeometry(10, 22, 80, 22);
    m_porRangos = new QRadioButton(QString::fromUtf8("Rango de nóminas"), filtro);
    m_porRangos->setGeometry(96, 22, 150, 22);
    m_porMes->setChecked(true);

    m_paginaRangos = new QWidget;
    m_paginaRangos->setObjectName(QStringLiteral("RangosDNominas"));
    auto *vr = new QVBoxLayout(m_paginaRangos);
    vr->setContentsMargins(20, 80, 20, 10);
    // Created without rows. They depend on the year and month, so beforeMove has them built when
    // the user leaves the parameters page.
    m_rangos = new RangosNominaFonacot(m_paginaRangos);
    vr->addWidget(m_rangos);
    vr->addStretch(1);
    agregaPaginaAntesDeFiltros(m_paginaRangos, QString::fromUtf8(kFonPagRangosTitulo),
                               QString::fromUtf8(kFonPagRangosDescripcion));

    m_paginaAjuste = new QWidget;
    m_paginaAjuste->setObjectName(QStringLiteral("Ajuste"));
    m_tipoAjuste = new VelaKeyLookup(m_paginaAjuste);
    m_tipoAjuste->setObjectName(QStringLiteral("TipoPrestamoAjus"));
    // The lookup works without a table as well, it just has none to search in, so the context may
    // leave this pointer null.
    if (contexto.tiposPrestamo != nullptr) {
        m_tipoAjuste->setLookupDataset(contexto.tiposPrestamo);
    }
    m_tipoAjuste->setGeometry(196, 84, 300, 22);
    setNumeroGlobal(m_tipoAjuste, kFonPagGlobalAjuste);
    fonEtiqueta("Tipo de préstamo para &Ajuste:", m_tipoAjuste, m_paginaAjuste, 84)
        ->setGeometry(4, 84, 188, 22);
    m_reportarIncapa = new QCheckBox(m_paginaAjuste);
    m_reportarIncapa->setObjectName(QStringLiteral("ReportarIncapa"));
    m_reportarIncapa->setChecked(true);
    m_reportarIncapa->setGeometry(196, 114, 24, 22);
    fonEtiqueta("Reportar incapacidades:", m_reportarIncapa, m_paginaAjuste, 114)
        ->setGeometry(10, 114, 180, 22);
    auto *reportar = new QGroupBox(QStringLiteral("En caso de existir varias incapacidades"), m_paginaAjuste);
    reportar->setObjectName(QStringLiteral("RGReportar"));
    reportar->setGeometry(196, 144, 300, 76);
    m_primera = new QRadioButton(QStringLiteral("Reportar la primera"), reportar);
    m_primera->setGeometry(10, 22, 200, 22);
    m_mayor = new QRadioButton(QStringLiteral("Reportar la mayor"), reportar);
    m_mayor->setGeometry(10, 46, 200, 22);
    m_primera->setChecked(true);
    agregaPaginaAntesDeFiltros(m_paginaAjuste, QString::fromUtf8(kFonPagAjusteTitulo),
                               QString::fromUtf8(kFonPagAjusteDescripcion));

    // Listening to one of the two radio buttons is enough, because they exclude each other and a
    // change of one always comes with a change of the other.
    const auto alFiltrar = [this] { m_paginaRangos->setEnabled(m_porRangos->isChecked()); };
    connect(m_porMes, &QRadioButton::toggled, this, alFiltrar);
    setParametrosControl(m_anio);
}

// Trimmed, so that the comparison with the adjustment type is not upset by blanks at the ends.
// Without the callback it is empty, which the checks below treat as no type defined.
QString WizNomCalcularPagoFonacot::tipoFonacot() const
{
    return m_contexto.globalTexto ? m_contexto.globalTexto(kFonGlobalTipo).trimmed() : QString();
}

bool WizNomCalcularPagoFonacot::mesFonacot() const
{
    // A missing callback counts as no, and the ordinary month of the periods is then used.
    return m_contexto.globalBooleano && m_contexto.globalBooleano(kFonGlobalMensual);
}

void WizNomCalcularPagoFonacot::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    if (DmCliente *cliente = contexto().cliente) {
        const QSignalBlocker bloqueo(m_anio);
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        if (periodo.year > 0) {
            m_anio->setValue(periodo.year);
        }
        // The month comes from imssMes() of the client and not from the active period as in the
        // schedule wizards, with the same clamp to the twelve rows of the list.
        m_mes->setCurrentIndex(std::clamp(cliente->imssMes(), 1, 12) - 1);
    }
    const QString tipo = tipoFonacot();
    QString descripcion;
    if (m_contexto.tiposPrestamo != nullptr && !tipo.isEmpty()) {
        // The table is connected before it is asked for the description. When no description comes
        // back, the code is shown alone, without the equals sign.
        m_contexto.tiposPrestamo->conectar();
        descripcion = m_contexto.tiposPrestamo->getDescripcion(tipo);
    }
    m_tipoFonacot->setValue(descripcion.isEmpty() ? tipo : tipo + QStringLiteral(" = ") + descripcion);
    m_paginaRangos->setEnabled(m_porRangos->isChecked());
    advertencia()->setText(QString::fromUtf8(kFonPagAdvertencia));
}

// Sends the user by name of page and not by position. Forward from the parameters it loads the
// periods and prepares the ranges, which the later pages and cargaParametros take from m_periodos,
// m_rangosNomina and m_maxTipos.
void WizNomCalcularPagoFonacot::beforeMove(int &iNewPage, bool &canMove)
{
    QStackedWidget *paginas = wizardControl();
    QWidget *actual = paginas->currentWidget();
    const bool rangos = m_porRangos->isChecked();
    if (!wizard().adelante()) {
        // Back: the range page only with explicit ranges.
        QWidget *destino = actual == paginaEjecucion() ? m_paginaAjuste
                           : actual == m_paginaAjuste  ? (rangos ? m_paginaRangos : paginaParametros())
                                                       : paginaParametros();
        iNewPage = paginas->indexOf(destino);
        return;
    }
    if (actual == paginaParametros()) {
        const int anio = m_anio->value();
        const int mes = m_mes->currentIndex() + 1;
        // Loaded again at each pass, because the year can have changed. The rows and the lookups
        // of the range page work on this same vector.
        m_periodos = m_contexto.periodosAnio ? m_contexto.periodosAnio(anio) : std::vector<PeriodoFonacot>();
        // Status 3 stops the wizard with the message that the calculation is closed. It is tested
        // before the periods, so a closed month is reported as such even in a year without
        // periods.
        if (m_contexto.statusFonacot && m_contexto.statusFonacot(mes, anio) == 3) {
            canMove = errorEnControl(QString::fromUtf8(kFonCerrado), m_mes);
            return;
        }
        if (m_periodos.empty()) {
            canMove = errorEnControl(QString::fromUtf8(kFonSinPeriodos).arg(anio), m_anio);
            return;
        }
        const QStringList tipos =
            contexto().cliente != nullptr ? contexto().cliente->listaTipoPeriodo() : QStringList();
        if (rangos) {
            // Built anew each time the page is entered from the parameters, so ranges the user
            // changed by hand are replaced by the proposal for the month.
            m_rangos->creaFilas(m_periodos, tipos, mes, mesFonacot());
            iNewPage = paginas->indexOf(m_paginaRangos);
            return;
        }
        // When filtering by month, the count takes in each type of the client, also those without
        // periods, as delMes gives each one a slot. On the range page it is the number of rows
        // instead.
        m_maxTipos = int(tipos.size());
        if (!RangosFonacot::delMes(m_periodos, m_maxTipos, mes, mesFonacot(), m_rangosNomina)) {
            canMove = errorEnControl(QString::fromUtf8(kFonErrorMes), m_porMes);
            return;
        }
        iNewPage = paginas->indexOf(m_paginaAjuste);
        return;
    }
    if (actual == m_paginaRangos) {
        QWidget *falla = nullptr;
        if (!m_rangos->rangos(m_periodos, m_rangosNomina, falla)) {
            // falla points to the very combo box with the wrong value, so the focus goes straight
            // to the row to correct.
            canMove = errorEnControl(QString::fromUtf8(kFonRangoInvalido), falla);
            return;
        }
        m_maxTipos = m_rangos->filas();
        iNewPage = paginas->indexOf(m_paginaAjuste);
        return;
    }
    if (actual == m_paginaAjuste) {
        const QString ajuste = m_tipoAjuste->llave().trimmed();
        // The adjustment type may stay empty in this wizard; it only must not be the Fonacot type
        // itself. The adjustment wizard, through revisaTipoAjuste, also demands that there is one.
        if (!ajuste.isEmpty() && ajuste == tipoFonacot()) {
            canMove = errorEnControl(QString::fromUtf8(kFonAjusteIgual), m_tipoAjuste);
            return;
        }
        iNewPage = paginas->indexOf(paginaEjecucion());
    }
}

// The ranges and their count are not worked out here: they are those of the last move forward
// through the pages. The concept is looked up by the loan type and is 0 without the callback.
void WizNomCalcularPagoFonacot::cargaParametros()
{
    WizNomBasico::cargaParametros();
    const QString tipo = tipoFonacot();
    const QString ajuste = m_tipoAjuste->llave().trimmed();
    VelaParams &p = parameterList();
    p.addBoolean(QStringLiteral("NuevoMecanismo"), mesFonacot());
    p.addInteger(QStringLiteral("Year"), m_anio->value());
    p.addInteger(QStringLiteral("Mes"), m_mes->currentIndex() + 1);
    p.addString(QStringLiteral("TPrestamo"), tipo);
    p.addString(QStringLiteral("TPrestamoAjus"), ajuste);
    p.addBoolean(QStringLiteral("RepPrimeraIncapa"), m_primera->isChecked());
    p.addBoolean(QStringLiteral("ReportarIncapa"), m_reportarIncapa->isChecked());
    p.addBoolean(QStringLiteral("FiltraTipNom"), m_porRangos->isChecked());
    p.addInteger(QStringLiteral("NoConcepto"),
                 m_contexto.conceptoPrestamo ? m_contexto.conceptoPrestamo(tipo) : 0);
    p.addVariant(QStringLiteral("RangosNomina"), m_rangosNomina);
    p.addInteger(QStringLiteral("MaxTiposNom"), m_maxTipos);
    VelaParams &d = descripciones();
    d.addString(QString::fromUtf8("Año"), QString::number(m_anio->value()));
    d.addString(QStringLiteral("Mes"), m_mes->currentText());
    d.addString(QString::fromUtf8("Tipo de Préstamo Fonacot"), tipo);
    d.addString(QString::fromUtf8("Tipo de Préstamo Ajuste"), ajuste);
    d.addString(QStringLiteral("Ajuste Anterior"), QStringLiteral("SI"));
    d.addString(QStringLiteral("Incluir Incapacitados"),
                m_reportarIncapa->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO"));
    d.addString(QStringLiteral("Rango"), QStringLiteral("Todos"));
}

// ---- The retention adjustment and its cancellation ----

namespace {

const char *const kFonAjuCaption = "Ajuste de Retención Fonacot";
const char *const kFonAjuInstruccionesDescripcion =
    "Proceso que compara el descuento de nómina contra la retención mensual.";
const char *const kFonAjuInstrucciones = "Este proceso hace una comparación del descuento mensual contra la "
                                         "retención mensual requerida por Fonacot y "
                                         "crea un cargo/abono dependiendo si tiene saldo a favor o a cargo. "
                                         "Este saldo se le llama Ajuste que podrá "
                                         "aplicar en otro mes.";
const char *const kFonAjuParametrosTitulo = "Nóminas a calcular";
const char *const kFonAjuParametrosDescripcion =
    "En este paso deberá seleccionar las nóminas que comprende el pago de Fonacot del mes seleccionado.";
const char *const kFonAjuRangosTitulo = "Parámetros para ajuste";
const char *const kFonAjuRangosDescripcion = "Complete los campos para indicar los parámetros del ajuste. ";
const char *const kFonAjuPrestamoTitulo = "Préstamo de Ajuste";
const char *const kFonAjuPrestamoDescripcion =
    "Deberá indicar el tipo de préstamo para depositar las diferencias a cargo o a favor de cada crédito, "
    "ademas "
    "indicar si desea reemplazar el monto si corre el proceso mas de una vez.";
const char *const kFonAjuDefinicionTitulo = "Definición de parámetros";
const char *const kFonAjuDefinicionDescripcion =
    "Especifique si desea incluir empleados incapacitados, indique el rango de tolerancia de diferencias y "
    "si "
    "desea entregar el saldo de ajuste a favor que tenga el empleado.";
const char *const kFonAjuAdvertencia =
    "Al ejecutar este proceso se generará un cargo o un abono a los empleados que apliquen los ajustes de "
    "Fonacot.";
const char *const kFonCanCaption = "Cancelar Ajuste de Retención Fonacot";
const char *const kFonCanDescripcion = "Este proceso cancela el ajuste de Fonacot de un mes específico, "
                                       "impacta en el saldo a favor o a cargo del "
                                       "préstamo de ajuste de Fonacot.";
const char *const kFonCanAdvertencia =
    "Al ejecutar este proceso se cancelará el cargo o abono a los préstamos de ajuste seleccionados.";
const char *const kFonAjuSinTipo = "Debe Especificarse un Tipo de Préstamo para Ajuste";
const char *const kFonAjuSeleccione = "Seleccione los créditos deseados";
constexpr int kFonAjuAyuda = 347000;
constexpr int kFonAjuProceso = 134;
constexpr int kFonCanProceso = 198;
constexpr int kFonAjuGlobalAjuste = 2067;

// Each pair is a field and its caption, and the order of the table is the order of the columns on
// screen. Fields that are not listed stay hidden, and a listed field that the data set lacks is
// passed over.
const std::vector<std::pair<const char *, const char *>> kFonAjuColumnas = {
    {"CB_CODIGO", "Empleado"},
    {"K_PRETTYNAME", "Nombre Completo"},
    {"K_PR_REFEREN", "# Crédito"},
    {"K_PR_PAG_PER", "Mensualidad"},
    {"K_PR_FECHA", "Inicio préstamo"},
    {"K_RETENCION", "Descuento Nómina"},
    {"K_AJUSTE", "Otros Ajustes"},
    {"K_AJUSTE_CARGO", "Ajuste a cargo"},
    {"K_AJUSTE_FAVOR", "Ajuste a favor"},
    {"K_PAGO_FONACOT", "Pago Fonacot"},
    {"K_SALDO", "Saldo Ajuste"},
    {"K_NO_DIAS_VA", "Vac. Pagadas"},
    {"K_NO_DIAS_FV", "Vac. Gozadas"},
    {"K_NO_DIAS_IN", "Incapacidades"},
    {"K_AUSENTISMOS", "Ausentismos"}};
const std::vector<std::pair<const char *, const char *>> kFonCanColumnas = {
    {"CB_CODIGO", "Empleado"},
    {"PRETTYNAME", "Nombre Completo"},
    {"K_PR_REFEREN", "# Crédito"},
    {"K_CARGO_CANCELAR", "Cargo a Cancelar"},
    {"K_ABONO_CANCELAR", "Abono a Cancelar"},
    {"K_SALDO_DESPUES", "Saldo despues de cancelar Ajuste"}};

// A page of the wizard with its controls placed by hand, the label to the left of each.
QWidget *ajuPagina(const char *nombre)
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QString::fromLatin1(nombre));
    return pagina;
}

} // namespace

// The same window serves both processes; the flag chooses the table of columns and the object
// name.
NomAjusteFonacotGridSelect::NomAjusteFonacotGridSelect(bool cancelacion, QWidget *parent)
    : BasicoGridSelect(parent)
    , m_cancelacion(cancelacion)
{
    setObjectName(cancelacion ? QStringLiteral("NomAjusteFonacotCancelacionGridSelect")
                              : QStringLiteral("NomAjusteFonacotGridSelect"));
    setWindowTitle(QString::fromUtf8(kFonAjuSeleccione));
}

// Captions and formats are set on the fields before the base handles the event, while hiding and
// ordering come after it, when the grid has its columns.
void NomAjusteFonacotGridSelect::showEvent(QShowEvent *event)
{
    const auto &columnas = m_cancelacion ? kFonCanColumnas : kFonAjuColumnas;
    if (ClientDataSet *ds = dataset()) {
        for (int i = 0; i < ds->fieldCount(); ++i) {
            Field &f = ds->fieldAt(i);
            // Takes in the numeric fields whose name begins with K_, day counts as well as
            // amounts, and leaves the employee number in its plain form. The format gives
            // thousands separators and two decimals.
            if (f.fieldName().startsWith(QLatin1String("K_")) && f.isNumericField()) {
                f.setDisplayFormat(QStringLiteral("#,0.00"));
            }
        }
        for (const auto &[campo, titulo] : columnas) {
            if (Field *f = ds->findField(QString::fromLatin1(campo))) {
                f->setDisplayLabel(QString::fromUtf8(titulo));
            }
        }
    }
    BasicoGridSelect::showEvent(event);
    VelaGrid *tabla = grid();
    tabla->setAgrupamiento(false);
    QHeaderView *cabecera = tabla->horizontalHeader();
    const int total = tabla->model()->columnCount();
    // Hidden as a whole first, so the loop below has just to bring back the listed columns.
    for (int c = 0; c < total; ++c) {
        tabla->setColumnHidden(c, true);
    }
    int destino = 0;
    for (const auto &columna : columnas) {
        const int c = tabla->tableModel()->columnOf(QString::fromLatin1(columna.first));
        if (c >= 0) {
            tabla->setColumnHidden(c, false);
            // moveSection works with positions on screen, while columnOf gives the column of the
            // model, so visualIndex translates at each turn; earlier moves have already shifted
            // the rest. The target grows only for columns that exist, which leaves no gaps.
            cabecera->moveSection(cabecera->visualIndex(c), destino++);
        }
    }
    const int nombre = tabla->tableModel()->columnOf(m_cancelacion ? QStringLiteral("PRETTYNAME")
                                                                   : QStringLiteral("K_PRETTYNAME"));
    if (nombre >= 0) {
        // Gives the name at least 150 pixels but does not narrow a column that is already wider.
        tabla->setColumnWidth(nombre, std::max(tabla->columnWidth(nombre), 150));
    }
}

WizNomAjusteRetFonacot::WizNomAjusteRetFonacot(bool cancelacion, const ContextoWizardsFonacot &contexto,
                                               QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
    , m_cancelacion(cancelacion)
{
    // One class for two processes. The cancellation has just the parameters, filters and execution
    // pages, and the controls of the other pages are not created for it. Those members are
    // expected to be null then, so code that both share has to test them first.
    setObjectName(cancelacion ? QStringLiteral("WizNomAjusteRetFonacotCancelacion")
                              : QStringLiteral("WizNomAjusteRetFonacot"));
    setWindowTitle(QString::fromUtf8(cancelacion ? kFonCanCaption : kFonAjuCaption));
    setProperty("ayuda", kFonAjuAyuda);
    setArrancador(cancelacion ? "AjusteRetFonacotCancelacion" : "AjusteRetFonacot");
    setEncabezado(paginaParametros(),
                  QString::fromUtf8(cancelacion ? kFonCanCaption : kFonAjuParametrosTitulo),
                  QString::fromUtf8(cancelacion ? kFonCanDescripcion : kFonAjuParametrosDescripcion));
    wizard().setSaltoEspecial(true);

    QWidget *pagina = paginaParametros();
    m_anio = new QSpinBox(pagina);
    m_anio->setObjectName(QStringLiteral("YearDefaultAct"));
    m_anio->setRange(1899, 2050);
    m_anio->setGeometry(196, 40, 80, 22);
    fonEtiqueta("Año:", m_anio, pagina, 40)->setGeometry(10, 40, 180, 22);
    m_mes = new QComboBox(pagina);
    m_mes->setObjectName(QStringLiteral("MesDefault"));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMeses, meses);
    m_mes->addItems(meses);
    m_mes->setGeometry(196, 68, 140, 22);
    fonEtiqueta("Mes:", m_mes, pagina, 68)->setGeometry(10, 68, 180, 22);
    m_tipoFonacot = new VelaTextBox(pagina);
    m_tipoFonacot->setObjectName(QStringLiteral("TipoPrestamo"));
    m_tipoFonacot->setGeometry(196, 96, 260, 22);
    fonEtiqueta("Tipo de préstamo Fonacot:", m_tipoFonacot, pagina, 96)->setGeometry(10, 96, 180, 22);

    // The adjustment loan type: on the loan page, or on the first page of the cancellation.
    QWidget *paginaTipo = pagina;
    // The position goes with the page: below the Fonacot type on the first page for the
    // cancellation, at the top of the loan page otherwise. The lookup is created at the end, when
    // both values are settled.
    int yTipo = 124;
    if (!cancelacion) {
        auto *filtro = new QGroupBox(QStringLiteral("Filtrar por:"), pagina);
        filtro->setObjectName(QStringLiteral("RGFiltro"));
        filtro->setGeometry(196, 128, 260, 52);
        m_porMes = new QRadioButton(QStringLiteral("Mes"), filtro);
        m_porMes->setGeometry(10, 22, 80, 22);
        m_porRangos = new QRadioButton(QString::fromUtf8("Rango de nóminas"), filtro);
        m_porRangos->setGeometry(96, 22, 150, 22);
        m_porMes->setChecked(true);

        m_paginaInstrucciones = ajuPagina("Instrucciones");
        auto *texto = new QLabel(QString::fromUtf8(kFonAjuInstrucciones), m_paginaInstrucciones);
        texto->setWordWrap(true);
        texto->setGeometry(30, 40, 440, 100);
        setEncabezado(m_paginaInstrucciones, QString::fromUtf8(kFonAjuCaption),
                      QString::fromUtf8(kFonAjuInstruccionesDescripcion));
        // Put at position 0, so that the instructions stand before the parameters page, which the
        // base already created.
        wizardControl()->insertWidget(0, m_paginaInstrucciones);

        m_paginaRangos = ajuPagina("RangosDNominas");
        auto *vr = new QVBoxLayout(m_paginaRangos);
        vr->setContentsMargins(20, 80, 20, 10);
        m_rangos = new RangosNominaFonacot(m_paginaRangos);
        vr->addWidget(m_rangos);
        vr->addStretch(1);
        agregaPaginaAntesDeFiltros(m_paginaRangos, QString::fromUtf8(kFonAjuRangosTitulo),
                                   QString::fromUtf8(kFonAjuRangosDescripcion));

        m_paginaPrestamo = ajuPagina("Prestamo");
        paginaTipo = m_paginaPrestamo;
        yTipo = 84;
        agregaPaginaAntesDeFiltros(m_paginaPrestamo, QString::fromUtf8(kFonAjuPrestamoTitulo),
                                   QString::fromUtf8(kFonAjuPrestamoDescripcion));
        auto *aplicar = new QGroupBox(QStringLiteral("Aplicar ajuste a:"), m_paginaPrestamo);
        aplicar->setObjectName(QStringLiteral("RGAjuste"));
        aplicar->setGeometry(196, 112, 260, 100);
        int y = 22;
        // The order is used as an index: provisionElegida and muestraProvision know the choices as
        // 0 for all, 1 for a balance in favour and 2 for a balance against. A new choice has to go
        // at the end.
        for (const char *texto :
             {"Todos los créditos", "Créditos con saldo a favor", "Créditos con saldo en contra"}) {
            auto *rb = new QRadioButton(QString::fromUtf8(texto), aplicar);
            rb->setGeometry(10, y, 240, 22);
            m_aplicar.push_back(rb);
            y += 24;
        }
        m_aplicar.front()->setChecked(true);
        m_provision = new QCheckBox(QStringLiteral("Si"), m_paginaPrestamo);
        m_provision->setObjectName(QStringLiteral("ckProvision"));
        m_provision->setGeometry(196, 218, 60, 22);
        m_lblProvision = fonEtiqueta("Solo provisión vacaciones:", m_provision, m_paginaPrestamo, 218);
        m_lblProvision->setGeometry(10, 218, 180, 22);
        auto *anterior =
            new QGroupBox(QString::fromUtf8("En caso de existir ajuste a&nterior"), m_paginaPrestamo);
        anterior->setObjectName(QStringLiteral("RGAnterior"));
        anterior->setGeometry(196, 246, 260, 52);
        m_reemplazar = new QRadioButton(QStringLiteral("Reemplazar"), anterior);
        m_reemplazar->setGeometry(10, 22, 110, 22);
        m_dejar = new QRadioButton(QStringLiteral("Dejar Anterior"), anterior);
        m_dejar->setGeometry(126, 22, 120, 22);
        m_reemplazar->setChecked(true);
        // The vacation provision makes sense here only for the balance in favour. When it is
        // hidden, the group below moves up from 246 to 218, the height of the vanished row, so no
        // hole is left.
        const auto muestraProvision = [this, anterior] {
            const bool favor = m_aplicar.at(1)->isChecked();
            m_provision->setVisible(favor);
            m_lblProvision->setVisible(favor);
            anterior->move(196, favor ? 246 : 218);
        };
        for (QRadioButton *rb : m_aplicar) {
            connect(rb, &QRadioButton::toggled, this, muestraProvision);
        }
        // Called once by hand, since the first choice was checked before the signals were
        // connected and the page would otherwise start with the provision visible.
        muestraProvision();

        m_paginaDefinicion = ajuPagina("Definicion");
        agregaPaginaAntesDeFiltros(m_paginaDefinicion, QString::fromUtf8(kFonAjuDefinicionTitulo),
                                   QString::fromUtf8(kFonAjuDefinicionDescripcion));
        m_incapacitados = new QCheckBox(m_paginaDefinicion);
        m_incapacitados->setObjectName(QStringLiteral("IncluirIncapa"));
        m_incapacitados->setToolTip(QStringLiteral("Incluir Incapacidades en empleados con status activo"));
        m_incapacitados->setGeometry(196, 60, 24, 22);
        fonEtiqueta("Incluir &incapacitados:", m_incapacitados, m_paginaDefinicion, 60)
            ->setGeometry(10, 60, 180, 22);
        m_tolerancia = new QDoubleSpinBox(m_paginaDefinicion);
        m_tolerancia->setObjectName(QStringLiteral("Tolerancia"));
        m_tolerancia->setDecimals(2);
        // The range keeps the tolerance from being negative, with two decimals and 1.00 as the
        // starting value.
        m_tolerancia->setRange(0, 999999.99);
        m_tolerancia->setValue(1.0);
        m_tolerancia->setGeometry(196, 88, 100, 22);
        fonEtiqueta("Tolerancia:", m_tolerancia, m_paginaDefinicion, 88)->setGeometry(10, 88, 180, 22);
        auto *saldo =
            new QGroupBox(QString::fromUtf8("Entregar saldo de ajuste a favor:"), m_paginaDefinicion);
        saldo->setGeometry(60, 124, 396, 76);
        m_saldarActivos = new QCheckBox(saldo);
        m_saldarActivos->setObjectName(QStringLiteral("lSaldarpresta"));
        m_saldarActivos->setToolTip(QString::fromUtf8("Saldar préstamos a favor para empleados activos"));
        m_saldarActivos->setGeometry(176, 22, 24, 22);
        fonEtiqueta("Empleados Activos:", m_saldarActivos, saldo, 22)->setGeometry(10, 22, 160, 22);
        m_saldarBajas = new QCheckBox(saldo);
        m_saldarBajas->setObjectName(QStringLiteral("lSaldarBajas"));
        m_saldarBajas->setToolTip(QString::fromUtf8("Saldar préstamos a favor para empleados dados de baja"));
        m_saldarBajas->setGeometry(176, 46, 24, 22);
        fonEtiqueta("Empleados Baja:", m_saldarBajas, saldo, 46)->setGeometry(10, 46, 160, 22);
        // The page is enabled here and again in showEvent, as this signal comes just with a change
        // and not with the initial choice.
        connect(m_porMes, &QRadioButton::toggled, this,
                [this] { m_paginaRangos->setEnabled(m_porRangos->isChecked()); });
    }
    m_tipoAjuste = new VelaKeyLookup(paginaTipo);
    m_tipoAjuste->setObjectName(QStringLiteral("TipoPrestamoAjus"));
    if (contexto.tiposPrestamo != nullptr) {
        m_tipoAjuste->setLookupDataset(contexto.tiposPrestamo);
    }
    m_tipoAjuste->setGeometry(196, yTipo, 300, 22);
    setNumeroGlobal(m_tipoAjuste, kFonAjuGlobalAjuste);
    fonEtiqueta("Tipo de préstamo para &ajuste:", m_tipoAjuste, paginaTipo, yTipo)
        ->setGeometry(4, yTipo, 188, 22);
    setParametrosControl(m_anio);
}

QString WizNomAjusteRetFonacot::tipoFonacot() const
{
    return m_contexto.globalTexto ? m_contexto.globalTexto(kFonGlobalTipo).trimmed() : QString();
}

bool WizNomAjusteRetFonacot::mesFonacot() const
{
    return m_contexto.globalBooleano && m_contexto.globalBooleano(kFonGlobalMensual);
}

// Shared by both processes, so the range page is touched only if it exists. The warning on the
// last page is the one point where the texts differ by process.
void WizNomAjusteRetFonacot::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    if (DmCliente *cliente = contexto().cliente) {
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        if (periodo.year > 0) {
            m_anio->setValue(periodo.year);
        }
        m_mes->setCurrentIndex(std::clamp(cliente->imssMes(), 1, 12) - 1);
    }
    const QString tipo = tipoFonacot();
    QString descripcion;
    if (m_contexto.tiposPrestamo != nullptr && !tipo.isEmpty()) {
        m_contexto.tiposPrestamo->conectar();
        descripcion = m_contexto.tiposPrestamo->getDescripcion(tipo);
    }
    m_tipoFonacot->setValue(descripcion.isEmpty() ? tipo : tipo + QStringLiteral(" = ") + descripcion);
    if (m_paginaRangos != nullptr) {
        m_paginaRangos->setEnabled(m_porRangos->isChecked());
    }
    advertencia()->setText(QString::fromUtf8(m_cancelacion ? kFonCanAdvertencia : kFonAjuAdvertencia));
}

// Requires an adjustment type that differs from the Fonacot type, and puts the focus on the lookup
// if it fails. The adjustment calls it when leaving the loan page, the cancellation when leaving
// the parameters, because that is where the lookup is in each case.
bool WizNomAjusteRetFonacot::revisaTipoAjuste()
{
    const QString ajuste = m_tipoAjuste->llave().trimmed();
    if (!ajuste.isEmpty() && ajuste == tipoFonacot()) {
        return errorEnControl(QString::fromUtf8(kFonAjusteIgual), m_tipoAjuste);
    }
    if (ajuste.isEmpty()) {
        return errorEnControl(QString::fromUtf8(kFonAjuSinTipo), m_tipoAjuste);
    }
    return true;
}

// Builds the path from the pages that exist for this process and then moves one step in it. The
// complete one is instructions, parameters, ranges, loan, definition, filters, execution; the
// cancellation has parameters, filters, execution, as the null pointers are skipped.
void WizNomAjusteRetFonacot::beforeMove(int &iNewPage, bool &canMove)
{
    QStackedWidget *paginas = wizardControl();
    QWidget *actual = paginas->currentWidget();
    // The test for null comes first because the cancellation has no such button.
    const bool rangos = m_porRangos != nullptr && m_porRangos->isChecked();
    // The pages in their order; the range page only with explicit ranges.
    std::vector<QWidget *> orden;
    for (QWidget *p : {m_paginaInstrucciones, paginaParametros(), rangos ? m_paginaRangos : nullptr,
                       m_paginaPrestamo, m_paginaDefinicion, paginaFiltros(), paginaEjecucion()}) {
        if (p != nullptr) {
            orden.push_back(p);
        }
    }
    const auto posicion = std::find(orden.begin(), orden.end(), actual);
    if (posicion == orden.end()) {
        return;
    }
    if (!wizard().adelante()) {
        // Back from the summary the credits are chosen again on the next move forward.
        if (actual == paginaEjecucion()) {
            // Forgetting the choice keeps credits selected for former parameters from being used
            // after the user goes back and changes something.
            olvidaVerificacion();
        }
        if (posicion != orden.begin()) {
            iNewPage = paginas->indexOf(*(posicion - 1));
        }
        return;
    }
    if (actual == paginaParametros()) {
        const int anio = m_anio->value();
        const int mes = m_mes->currentIndex() + 1;
        m_periodos = m_contexto.periodosAnio ? m_contexto.periodosAnio(anio) : std::vector<PeriodoFonacot>();
        if (m_contexto.statusFonacot && m_contexto.statusFonacot(mes, anio) == 3) {
            canMove = errorEnControl(QString::fromUtf8(kFonCerrado), m_mes);
            return;
        }
        // Tested here for the cancellation alone, ahead of the test for periods. revisaTipoAjuste
        // already shows the message, so only the refusal is left to pass on.
        if (m_cancelacion && !revisaTipoAjuste()) {
            canMove = false;
            return;
        }
        if (m_periodos.empty()) {
            canMove = errorEnControl(QString::fromUtf8(kFonSinPeriodos).arg(anio), m_anio);
            return;
        }
        // The cancellation sends no ranges, so nothing is prepared for it. The other process
        // either fills the rows of the range page or works out the ranges of the month at once.
        if (!m_cancelacion) {
            const QStringList tipos =
                contexto().cliente != nullptr ? contexto().cliente->listaTipoPeriodo() : QStringList();
            if (rangos) {
                m_rangos->creaFilas(m_periodos, tipos, mes, mesFonacot());
            } else {
                m_maxTipos = int(tipos.size());
                if (!RangosFonacot::delMes(m_periodos, m_maxTipos, mes, mesFonacot(), m_rangosNomina)) {
                    canMove = errorEnControl(QString::fromUtf8(kFonErrorMes), m_porMes);
                    return;
                }
            }
        }
    } else if (actual == m_paginaRangos) {
        QWidget *falla = nullptr;
        if (!m_rangos->rangos(m_periodos, m_rangosNomina, falla)) {
            canMove = errorEnControl(QString::fromUtf8(kFonRangoInvalido), falla);
            return;
        }
        m_maxTipos = m_rangos->filas();
    } else if (actual == m_paginaPrestamo) {
        if (!revisaTipoAjuste()) {
            canMove = false;
            return;
        }
    } else if (actual == paginaFiltros()) {
        // The credits are chosen every time the filter page is left.
        seleccionarClick();
        if (!verificacion()) {
            canMove = false;
            return;
        }
    }
    if (posicion + 1 != orden.end()) {
        // Reached by the pages that passed their checks and also by the instructions and
        // definition pages, which have none.
        iNewPage = paginas->indexOf(*(posicion + 1));
    }
}

// Without the process module there is no data set to show, and the selection counts as not
// accepted.
bool WizNomAjusteRetFonacot::verificar()
{
    if (contexto().procesos == nullptr) {
        return false;
    }
    const bool cancelacion = m_cancelacion;
    // The factory captures a copy of the flag and not the wizard, so the grid it creates depends
    // on nothing else of this object.
    return muestraGridSelectBasico(
        contexto().procesos->cdsDataSet(),
        [cancelacion] { return std::make_unique<NomAjusteFonacotGridSelect>(cancelacion); }, false);
}

// Joins the three choices and the check box into one number: 0 for all credits, 1 for a balance in
// favour with just the vacation provision, 2 for a balance in favour without that limit, 3 for a
// balance against. A provision left checked and then hidden has no effect, since it is read only
// for the second choice.
int WizNomAjusteRetFonacot::provisionElegida() const
{
    if (m_aplicar.empty() || m_aplicar.at(0)->isChecked()) {
        return 0;
    }
    if (m_aplicar.at(1)->isChecked()) {
        return m_provision->isChecked() ? 1 : 2;
    }
    return 3;
}

// The part up to the early return is common to both processes. What follows reads controls that
// the cancellation does not have, so a new common parameter has to go above that return.
void WizNomAjusteRetFonacot::cargaParametros()
{
    WizNomBasico::cargaParametros();
    const QString tipo = tipoFonacot();
    const QString ajuste = m_tipoAjuste->llave().trimmed();
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Year"), m_anio->value());
    p.addInteger(QStringLiteral("Mes"), m_mes->currentIndex() + 1);
    p.addString(QStringLiteral("TPrestamo"), tipo);
    p.addString(QStringLiteral("TPrestamoAjus"), ajuste);
    p.addInteger(QStringLiteral("NoConcepto"),
                 m_contexto.conceptoPrestamo ? m_contexto.conceptoPrestamo(tipo) : 0);
    VelaParams &d = descripciones();
    d.addInteger(QString::fromUtf8("Año"), m_anio->value());
    d.addString(QStringLiteral("Mes"), m_mes->currentText());
    d.addString(QString::fromUtf8("Tipo de Préstamo Fonacot"), tipo);
    d.addString(QString::fromUtf8("Tipo de Préstamo de Ajuste"), ajuste);
    if (m_cancelacion) {
        return;
    }
    const bool porRangos = m_porRangos->isChecked();
    // True means that an earlier adjustment is replaced. The description below states the opposite
    // choice from the other radio button of the pair, so exactly one of the two is true.
    p.addBoolean(QStringLiteral("AjusAnt"), m_reemplazar->isChecked());
    p.addBoolean(QStringLiteral("Incapacitados"), m_incapacitados->isChecked());
    p.addBoolean(QStringLiteral("FiltraTipNom"), porRangos);
    p.addBoolean(QStringLiteral("SaldarPresta"), m_saldarActivos->isChecked());
    p.addBoolean(QStringLiteral("SaldarBajas"), m_saldarBajas->isChecked());
    p.addFloat(QStringLiteral("Tolerancia"), m_tolerancia->value());
    p.addVariant(QStringLiteral("RangosNomina"), m_rangosNomina);
    p.addInteger(QStringLiteral("MaxTiposNom"), m_maxTipos);
    p.addInteger(QStringLiteral("Provision"), provisionElegida());
    d.addBoolean(QStringLiteral("Dejar Ajuste Anterior"), m_dejar->isChecked());
    d.addBoolean(QStringLiteral("Incluir Incapacitados"), m_incapacitados->isChecked());
    d.addBoolean(QString::fromUtf8("Filtro rango de nóminas"), porRangos);
    d.addBoolean(QStringLiteral("Entregar saldo ajuste a favor"), m_saldarActivos->isChecked());
    d.addBoolean(QStringLiteral("Saldar en bajas"), m_saldarBajas->isChecked());
    d.addFloat(QStringLiteral("Tolerancia"), m_tolerancia->value());
    const int provision = provisionElegida();
    d.addString(QString::fromUtf8("Ajuste de crédito"), provision == 0   ? QStringLiteral("Todos")
                                                        : provision == 3 ? QStringLiteral("Saldo en contra")
                                                                         : QStringLiteral("Saldo a favor"));
    if (provision == 1 || provision == 2) {
        d.addString(QString::fromUtf8("Provisión de vacaciones"),
                    provision == 1 ? QStringLiteral("Si") : QStringLiteral("Todos"));
    }
}

const std::vector<int> &procesosWizardsFonacot()
{
    // Built once at the first call and kept for the life of the program, so the reference returned
    // stays valid. The numbers are those that the switch below knows.
    static const std::vector<int> procesos = {kFonAjuProceso,      kFonPagProceso,        kFonCanProceso,
                                              kFonImportarProceso, kFonCedulaPagoProceso, kFonEliProceso};
    return procesos;
}

// Creates the wizard, shows it and returns what muestraWizard answers. The wizard is destroyed
// when this function returns, so nothing may keep a pointer to it.
bool muestraWizardFonacot(int proceso, const ContextoWizardsFonacot &contexto)
{
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    case kFonEliProceso:
        wizard = std::make_unique<WizNomFonacotEliminarCedula>(contexto);
        break;
    case kFonImportarProceso:
        wizard = std::make_unique<WizNomFonacotImportarCedula>(contexto);
        break;
    case kFonCedulaPagoProceso:
        wizard = std::make_unique<WizCalculoConfPago>(contexto);
        break;
    case kFonPagProceso:
        wizard = std::make_unique<WizNomCalcularPagoFonacot>(contexto);
        break;
    case kFonAjuProceso:
    case kFonCanProceso:
        // Both numbers lead to the same class, and the comparison gives it the flag that is true
        // for the cancellation.
        wizard = std::make_unique<WizNomAjusteRetFonacot>(proceso == kFonCanProceso, contexto);
        break;
    default:
        // A number outside the list is a mistake of the caller and ends in an Error, so the
        // pointer is never null at the call below.
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de Fonacot").arg(proceso));
    }
    return muestraWizard(*wizard);
}

} // namespace cardo
