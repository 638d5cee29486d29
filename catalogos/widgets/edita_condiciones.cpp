#include "catalogos/widgets/edita_condiciones.h"

#include "catalogos/condiciones.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/navegacion_catalogos.h"
#include "catalogos/validaciones.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "foundation/widgets/atrapa_error.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "session/derechos_acceso.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/search/buscador.h"
#include "ui/search/construye_filtro.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCondTituloError = "Error en Cardo";
const char *const kCondCandado = "¡Se encontró un Error! \nUsuario No Puede Modificar/Borrar Esta Condición";
const char *const kCondMuyLarga =
    "La fórmula de la condición no puede pasar de %1 caracteres: la condición construida no se agregó";

QLabel *condImagen(QStyle::StandardPixmap icono, const char *nombre, QWidget *padre)
{
    auto *imagen = new QLabel(padre);
    imagen->setObjectName(QString::fromLatin1(nombre));
    imagen->setPixmap(padre->style()->standardIcon(icono).pixmap(20, 20));
    imagen->hide();
    return imagen;
}

} // namespace

std::function<bool(int, bool, QString &)> &EditCatCondiciones::constructorFiltros()
{
    static std::function<bool(int, bool, QString &)> constructor;
    return constructor;
}

std::function<bool(const QString &, QString &)> &EditCatCondiciones::validaFiltro()
{
    static std::function<bool(const QString &, QString &)> valida;
    return valida;
}

EditCatCondiciones::EditCatCondiciones(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatCondiciones"));
    setWindowTitle(QStringLiteral("Condiciones"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 10, 12, 10);
    QWidget *area = areaEdicion();
    const auto nombra = [](QWidget *w, const char *campo) { w->setObjectName(QString::fromLatin1(campo)); };

    m_codigo = new VelaDBEdit(area);
    nombra(m_codigo, "QU_CODIGO");
    m_codigo->setValidator(new ValidadorMayusculas(m_codigo));
    m_codigo->setConfirmEdit(true);
    m_codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    m_codigo->setMaximumWidth(110);
    forma->addRow(QString::fromUtf8("Código:"), m_codigo);

    m_descripcion = new VelaDBEdit(area);
    nombra(m_descripcion, "QU_DESCRIP");
    m_descripcion->setMaxLength(40);
    forma->addRow(QString::fromUtf8("Descripción:"), m_descripcion);

    auto *filaFiltro = new QHBoxLayout();
    m_filtro = new MemoTabla(area);
    nombra(m_filtro, "QU_FILTRO");
    m_filtro->setMaxLength(kLargoFiltro);
    m_filtro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_filtro->setMinimumHeight(90);
    filaFiltro->addWidget(m_filtro, 1);
    m_constructor = new QPushButton(QStringLiteral("..."), area);
    m_constructor->setObjectName(QStringLiteral("bConstructor"));
    m_constructor->setToolTip(QStringLiteral("Constructor de Filtros y Condiciones"));
    m_constructor->setFixedWidth(32);
    filaFiltro->addWidget(m_constructor, 0, Qt::AlignTop);
    forma->addRow(QString::fromUtf8("Fórmula:"), filaFiltro);

    auto *filaNivel = new QHBoxLayout();
    m_nivel = new VelaDBKeyCombo(area);
    nombra(m_nivel, "QU_NIVEL");
    m_nivel->setListaFija(ListasFijas::lfNivelUsuario);
    m_nivel->setMaximumWidth(200);
    filaNivel->addWidget(m_nivel);
    m_probar = new QPushButton(QStringLiteral("Pro&bar"), area);
    m_probar->setObjectName(QStringLiteral("bProbar"));
    m_probar->setToolTip(QString::fromUtf8("Revisar que la fórmula sea un filtro válido"));
    filaNivel->addWidget(m_probar);
    m_exito = condImagen(QStyle::SP_DialogApplyButton, "imgExito", area);
    m_error = condImagen(QStyle::SP_MessageBoxCritical, "imgError", area);
    filaNivel->addWidget(m_exito);
    filaNivel->addWidget(m_error);
    filaNivel->addStretch(1);
    forma->addRow(QStringLiteral("Nivel:"), filaNivel);

    m_navega = new CheckTabla(QString(), area);
    nombra(m_navega, "QU_NAVEGA");
    m_navega->setValores(QStringLiteral("S"), QStringLiteral("N"));
    forma->addRow(QString::fromUtf8("Navegación:"), m_navega);
    m_candado = new CheckTabla(QString(), area);
    nombra(m_candado, "QU_CANDADO");
    m_candado->setValores(QStringLiteral("S"), QStringLiteral("N"));
    forma->addRow(QString::fromUtf8("Sólo Autor Puede Cambiar:"), m_candado);

    auto *filaOrden = new QHBoxLayout();
    m_orden = new VelaDBNumero(area);
    nombra(m_orden, "QU_ORDEN");
    m_orden->setMascaraNumerica(MascaraNumerica::mnDias);
    m_orden->setMaximumWidth(90);
    filaOrden->addWidget(m_orden);
    m_advertencia = new QFrame(area);
    m_advertencia->setObjectName(QStringLiteral("pnAdvertencia"));
    m_advertencia->setFrameShape(QFrame::StyledPanel);
    auto *aviso = new QVBoxLayout(m_advertencia);
    aviso->setContentsMargins(6, 2, 6, 2);
    auto *titulo = new QLabel(QStringLiteral("Advertencia:"), m_advertencia);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; color: #b00000;"));
    aviso->addWidget(titulo);
    aviso->addWidget(new QLabel(QString::fromUtf8("Condición se tiene configurada en un concepto de nómina"),
                                m_advertencia));
    m_advertencia->hide();
    filaOrden->addWidget(m_advertencia, 1);
    forma->addRow(QStringLiteral("Orden:"), filaOrden);
    m_etiquetaOrden = qobject_cast<QLabel *>(forma->labelForField(filaOrden));

    m_modifico = new VelaDBNumero(area);
    nombra(m_modifico, "US_CODIGO");
    m_modifico->setMascaraNumerica(MascaraNumerica::mnDias);
    m_modifico->setReadOnlyBound(true);
    m_modifico->setReadOnly(true);
    m_modifico->setFocusPolicy(Qt::NoFocus);
    m_modifico->setMaximumWidth(90);
    forma->addRow(QString::fromUtf8("Modificó:"), m_modifico);
    setFirstControl(m_codigo);

    connect(m_navega, &QCheckBox::clicked, this, &EditCatCondiciones::aplicaNavegacion);
    connect(m_constructor, &QPushButton::clicked, this,
            [this] { atrapaError(windowTitle(), [this] { construye(); }); });
    connect(m_probar, &QPushButton::clicked, this,
            [this] { atrapaError(windowTitle(), [this] { pruebaFormula(); }); });
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        // A change of the whole row (a move, a read) asks again which concepts use it.
        if (campo == nullptr) {
            revisaConceptos();
        }
    });
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState estado) {
        if (estado == DataSetState::Browse) {
            m_revisado.reset();
            revisaConceptos();
        }
    });
    resize(560, 420);
}

QWidget *EditCatCondiciones::control(const QString &campo) const
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_codigo, m_descripcion, m_filtro, m_nivel, m_navega,
                                                       m_candado, m_orden, m_modifico}) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

void EditCatCondiciones::conectaDatos()
{
    VelaLookupDataSet &condiciones = m_dm.cdsCondiciones();
    condiciones.conectar();
    dataSource()->setDataSet(&condiciones);
    enlazaControlesPorNombre(
        {m_codigo, m_descripcion, m_filtro, m_nivel, m_navega, m_candado, m_orden, m_modifico}, dataSource());
    if (const Field *codigo = condiciones.findField(QStringLiteral("QU_CODIGO"));
        codigo != nullptr && codigo->size() > 0) {
        m_codigo->setMaxLength(codigo->size());
    }
    aplicaNavegacion();
}

void EditCatCondiciones::showEvent(QShowEvent *event)
{
    // Every showing asks the server again, once.
    m_revisado.reset();
    BaseEdicion::showEvent(event);
    m_exito->hide();
    m_error->hide();
    revisaConceptos();
}

void EditCatCondiciones::aplicaNavegacion()
{
    const bool navega = m_navega->isChecked();
    m_orden->setEnabled(navega && m_abierto);
    if (m_etiquetaOrden != nullptr) {
        m_etiquetaOrden->setEnabled(navega);
    }
}

void EditCatCondiciones::revisaConceptos()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    // One question per row shown: a move, a showing or a save asks again, typing never does.
    const QString codigo = ds->isEmpty() ? QString() : ds->field(QStringLiteral("QU_CODIGO")).asString();
    const bool insertando = ds->state() == DataSetState::Insert;
    if (!insertando && m_revisado == codigo) {
        return;
    }
    m_revisado = insertando ? std::optional<QString>() : std::optional<QString>(codigo);
    bool abierto = true;
    if (insertando || ds->isEmpty()) {
        m_enConcepto = false;
    } else {
        QString conceptos;
        const bool puedeConceptos =
            m_dm.contexto().tieneDerecho && m_dm.contexto().tieneDerecho(kDerechoConceptos, kBitModificacion);
        try {
            m_enConcepto = validarCondicionEnConcepto(m_dm, ds->field(QStringLiteral("QU_CODIGO")).asString(),
                                                      conceptos);
            abierto = !m_enConcepto || puedeConceptos;
        } catch (const Error &e) {
            // Without the server's answer the condition stays closed to those who may not change
            // concepts.
            m_enConcepto = false;
            abierto = puedeConceptos;
            dsDialogoError(windowTitle(), e.message());
        }
    }
    m_abierto = abierto;
    m_advertencia->setVisible(m_enConcepto);
    for (QWidget *w : std::initializer_list<QWidget *>{m_codigo, m_descripcion, m_filtro, m_nivel, m_navega,
                                                       m_candado, m_orden, m_constructor}) {
        w->setEnabled(abierto);
    }
    if (abierto) {
        m_orden->setEnabled(m_navega->isChecked());
    }
}

void EditCatCondiciones::construye()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    const InfoUsuario usuario =
        m_dm.contexto().usuarioActivo ? m_dm.contexto().usuarioActivo() : InfoUsuario();
    if (usuario.grupo != 1 && ds->field(QStringLiteral("QU_CANDADO")).asString() == QLatin1String("S") &&
        ds->field(QStringLiteral("US_CODIGO")).asInteger() != usuario.codigo) {
        dsDialogoError(QString::fromUtf8(kCondTituloError), QString::fromUtf8(kCondCandado));
        return;
    }
    const bool relaciones = ds->field(QStringLiteral("QU_NAVEGA")).asString() != QLatin1String("S");
    QString construido;
    const bool ok = constructorFiltros() ? constructorFiltros()(kEntidad, relaciones, construido)
                                         : editaFiltro(kEntidad, construido, relaciones);
    if (!ok) {
        return;
    }
    const QString unido = uneFiltrosAnd(ds->field(QStringLiteral("QU_FILTRO")).asString(), construido);
    // The field holds what the memo holds: a longer join is refused and the formula stays as it was.
    if (unido.size() > kLargoFiltro) {
        dsDialogoError(windowTitle(), QString::fromUtf8(kCondMuyLarga).arg(kLargoFiltro));
        return;
    }
    if (!editando()) {
        if (!checkDerechos(kBitModificacion)) {
            return;
        }
        ds->edit();
    }
    ds->field(QStringLiteral("QU_FILTRO")).setAsString(unido);
}

bool EditCatCondiciones::pruebaFormula()
{
    m_exito->show();
    m_error->hide();
    const QString formula = m_filtro->toPlainText();
    if (formula.trimmed().isEmpty()) {
        return true;
    }
    QString error;
    const bool valido =
        validaFiltro()
            ? validaFiltro()(formula, error)
            : APIClienteReporteadorDD::getSingleton().sqlValido(m_dm.empresa(), formula, kEntidad, error);
    if (valido) {
        return true;
    }
    m_exito->hide();
    m_error->show();
    dsDialogoError(windowTitle(), formula + QLatin1Char('\n') + error);
    return false;
}

void EditCatCondiciones::escribirCambios()
{
    EstadoCondiciones &estado = estadoCondiciones(m_dm);
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    // A navigation condition never reaches the server with a formula it refuses.
    if (ds->field(QStringLiteral("QU_NAVEGA")).asString() == QLatin1String("S") && !pruebaFormula()) {
        estado.hayErrorCount += 1;
        return;
    }
    estado.hayErrorCount = 0;
    BaseEdicion::escribirCambios();
    if (estado.hayErrorCount != 0 || ds->changeCount() > 0) {
        return;
    }
    if (m_dm.navegacion().alCambiarCondiciones) {
        m_dm.navegacion().alCambiarCondiciones();
    }
    reject();
}

void EditCatCondiciones::doLookup()
{
    buscaRegistro(QString::fromUtf8("Condición"), QString::fromUtf8("Condición"), QStringLiteral("QU_CODIGO"),
                  m_dm.cdsCondiciones());
}

} // namespace cardo
