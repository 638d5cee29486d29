#include "settings/widgets/construye_forma_campos.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "settings/widgets/controles_campos.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace cardo {

namespace {

// Sizes of the rows, in pixels.
constexpr int kCamposTopeInicial = 2;
constexpr int kCamposAltoMemo = 60;
constexpr int kCamposAnchoCombo = 280;
constexpr int kCamposAnchoConsulta = 270;
constexpr int kCamposAnchoCorto = 80;
constexpr int kCamposAnchoLlave = 60;
constexpr int kCamposAltoLetrero = 13;

// Hands the double clicks of a page to the form's handler.
class CamposFiltroDobleClic final : public QObject
{
public:
    CamposFiltroDobleClic(std::function<void()> handler, QObject *parent)
        : QObject(parent)
        , m_handler(std::move(handler))
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_handler();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

// One page being filled: its width W, the label column X, the right margin M and the next top.
struct CamposPagina
{
    QWidget *contenido = nullptr;
    const DestinoCampos *destino = nullptr;
    int w = 0;
    int x = 0;
    int m = 0;
    int y = kCamposTopeInicial;

    int izquierda() const { return x + 2; }
    // What is left of the row from left to the margin.
    int resto(int left) const { return std::max(0, w - left - m); }
};

// Splits the values of a combo or list-box field: commas separate them, a value in double quotes
// may hold commas (two double quotes inside it stand for one), and blanks around a value go.
QStringList camposValores(const QString &texto)
{
    QStringList valores;
    QString actual;
    bool entreComillas = false;
    bool hubo = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (entreComillas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                    actual += c;
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                actual += c;
            }
        } else if (c == QLatin1Char('"') && actual.trimmed().isEmpty()) {
            actual.clear();
            entreComillas = true;
            hubo = true;
        } else if (c == QLatin1Char(',')) {
            valores.append(hubo ? actual : actual.trimmed());
            actual.clear();
            hubo = false;
        } else if (!hubo) {
            actual += c;
        }
    }
    const QString ultimo = hubo ? actual : actual.trimmed();
    if (!ultimo.isEmpty() || hubo || !valores.isEmpty()) {
        valores.append(ultimo);
    }
    valores.removeAll(QString());
    return valores;
}

QLabel *camposLetrero(CamposPagina &p, const CampoAdicional &campo)
{
    auto *letrero = new QLabel(campo.letrero + QLatin1Char(':'), p.contenido);
    letrero->setObjectName(campo.campo + QStringLiteral("_LBL"));
    letrero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int ancho = letrero->sizeHint().width();
    const int alto = std::max(kCamposAltoLetrero, letrero->fontMetrics().height());
    letrero->setGeometry(p.x - ancho - 2, p.y + 3, ancho, alto);
    return letrero;
}

// A control of the row, bound to its column once prepara has set it up (a list gets its items
// first, so that it shows the record's value among them).
template <typename Control>
Control *camposControl(CamposPagina &p, const QString &columna,
                       const std::function<void(Control &)> &prepara = {})
{
    auto *control = new Control(p.contenido);
    control->setObjectName(columna);
    if (prepara) {
        prepara(*control);
    }
    control->setDataSource(p.destino->dataSource);
    control->setDataField(columna);
    control->setEnabled(true);
    return control;
}

VelaLookupDataSet *camposLookup(const CamposPagina &p, const CampoAdicional &campo)
{
    return p.destino->checkEntidad ? p.destino->checkEntidad(campo.entidad) : nullptr;
}

CampoDBCheck *camposCheck(CamposPagina &p, const CampoAdicional &campo)
{
    auto *check = new CampoDBCheck(p.contenido);
    check->setObjectName(campo.campo);
    check->setDataSource(p.destino->dataSource);
    check->setDataField(campo.campo);
    const int alto = check->sizeHint().height();
    check->setGeometry(p.izquierda(), p.y + 2, alto, alto);
    return check;
}

// The row of one field in an edit page; gives its height.
int camposFilaEdicion(CamposPagina &p, const CampoAdicional &campo)
{
    const int left = p.izquierda();
    switch (campo.tipo) {
    case ExCampoTipo::xctTexto: {
        auto *edit = camposControl<VelaDBEdit>(p, campo.campo);
        edit->setGeometry(left, p.y, p.resto(left), edit->sizeHint().height());
        return edit->height();
    }
    case ExCampoTipo::xctNumero: {
        auto *numero = camposControl<VelaDBNumero>(p, campo.campo);
        numero->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
        numero->setGeometry(left, p.y, std::max(numero->sizeHint().width(), 100),
                            numero->sizeHint().height());
        return numero->height();
    }
    case ExCampoTipo::xctFecha: {
        auto *fecha = camposControl<VelaDBFecha>(p, campo.campo);
        fecha->setOpcional(true);
        fecha->setGeometry(left, p.y, fecha->sizeHint().width(), fecha->sizeHint().height());
        return fecha->height();
    }
    case ExCampoTipo::xctTabla: {
        VelaLookupDataSet *fuente = camposLookup(p, campo);
        auto *lookup = camposControl<VelaDBKeyLookup>(p, campo.campo, [fuente](VelaDBKeyLookup &l) {
            l.setWidthLlave(kCamposAnchoLlave);
            if (fuente != nullptr) {
                l.setLookupDataset(fuente);
            }
        });
        lookup->setGeometry(left, p.y, p.resto(left), lookup->sizeHint().height());
        return lookup->height();
    }
    case ExCampoTipo::xctMemo: {
        auto *memo = camposControl<CampoDBMemo>(
            p, campo.campo, [&campo](CampoDBMemo &m) { m.setMaxLength(campo.anchoTexto); });
        memo->setGeometry(left, p.y, p.resto(left), kCamposAltoMemo);
        return kCamposAltoMemo;
    }
    case ExCampoTipo::xctCombo: {
        auto *combo = camposControl<CampoDBCombo>(
            p, campo.campo, [&campo](CampoDBCombo &c) { c.addItems(camposValores(campo.valoresTexto)); });
        combo->setGeometry(left, p.y, std::min(p.resto(left), kCamposAnchoCombo), combo->sizeHint().height());
        return combo->height();
    }
    case ExCampoTipo::xctListBox: {
        auto *lista = camposControl<CampoDBListBox>(
            p, campo.campo, [&campo](CampoDBListBox &l) { l.addItems(camposValores(campo.valoresTexto)); });
        lista->setGeometry(left, p.y, std::min(p.resto(left), kCamposAnchoCombo), kCamposAltoMemo);
        return kCamposAltoMemo;
    }
    case ExCampoTipo::xctBooleano: {
        const CampoDBCheck *check = camposCheck(p, campo);
        return check->height() + 4;
    }
    case ExCampoTipo::xctBoolStr: {
        const CampoDBCheck *check = camposCheck(p, campo);
        auto *edit = camposControl<VelaDBEdit>(p, campo.campoTexto());
        edit->setMaxLength(campo.anchoTexto);
        const int editLeft = check->x() + check->width();
        edit->setGeometry(editLeft, p.y, p.resto(editLeft), edit->sizeHint().height());
        return edit->height();
    }
    }
    return 0;
}

VelaDBTextBox *camposCaja(CamposPagina &p, const QString &columna, int left, int ancho)
{
    auto *caja = camposControl<VelaDBTextBox>(p, columna);
    caja->setGeometry(left, p.y, ancho, caja->sizeHint().height());
    return caja;
}

// The row of one field in a read-only page; gives its height.
int camposFilaConsulta(CamposPagina &p, const CampoAdicional &campo)
{
    const int left = p.izquierda();
    const int ancho = std::min(p.resto(left), kCamposAnchoConsulta);
    switch (campo.tipo) {
    case ExCampoTipo::xctTexto:
    case ExCampoTipo::xctCombo:
    case ExCampoTipo::xctListBox:
        return camposCaja(p, campo.campo, left, ancho)->height();
    case ExCampoTipo::xctNumero: {
        VelaDBTextBox *caja = camposCaja(p, campo.campo, left, kCamposAnchoCorto);
        caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return caja->height();
    }
    case ExCampoTipo::xctFecha:
        return camposCaja(p, campo.campo, left, kCamposAnchoCorto)->height();
    case ExCampoTipo::xctMemo: {
        VelaDBTextBox *caja = camposCaja(p, campo.campo, left, ancho);
        caja->setWordWrap(true);
        caja->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        caja->resize(ancho, kCamposAltoMemo);
        return kCamposAltoMemo;
    }
    case ExCampoTipo::xctTabla: {
        const VelaDBTextBox *codigo = camposCaja(p, campo.campo, left, kCamposAnchoLlave);
        auto *descripcion = new VelaTextBox(p.contenido);
        descripcion->setObjectName(QStringLiteral("D") + campo.campo);
        descripcion->setProperty(kCamposPropiedadTag, int(campo.entidad));
        const int descLeft = left + kCamposAnchoLlave + 2;
        descripcion->setGeometry(descLeft, p.y,
                                 std::min(p.resto(descLeft), kCamposAnchoConsulta - kCamposAnchoLlave),
                                 descripcion->sizeHint().height());
        if (VelaLookupDataSet *fuente = camposLookup(p, campo)) {
            const auto muestra = [codigo, descripcion, fuente] {
                const QString llave = codigo->textoCampo().trimmed();
                descripcion->setValue(llave.isEmpty() ? QString() : fuente->getDescripcion(llave));
            };
            QObject::connect(p.destino->dataSource, &DataSource::dataChanged, descripcion, muestra);
            QObject::connect(p.destino->dataSource, &DataSource::dataSetReplaced, descripcion, muestra);
            muestra();
        }
        return descripcion->height();
    }
    case ExCampoTipo::xctBooleano: {
        CampoDBCheck *check = camposCheck(p, campo);
        check->setReadOnlyBound(true);
        return check->height() + 2;
    }
    case ExCampoTipo::xctBoolStr: {
        CampoDBCheck *check = camposCheck(p, campo);
        check->setReadOnlyBound(true);
        const int cajaLeft = check->x() + check->width();
        return camposCaja(p, campo.campoTexto(), cajaLeft,
                          std::min(p.resto(cajaLeft), kCamposAnchoConsulta - check->width()))
            ->height();
    }
    }
    return 0;
}

// The width a page gets in the tab widget. A tab widget lays its pages out only once it is
// shown, so for one not shown yet the page area is worked out from the tab widget's own size the
// way it will lay it out.
int camposAnchoPagina(QTabWidget &paginas, QWidget &pagina)
{
    if (paginas.isVisible()) {
        const QWidget *area = pagina.parentWidget();
        if (area != nullptr && area->width() > 0) {
            return area->width();
        }
    }
    const int marco = paginas.documentMode()
                          ? 0
                          : paginas.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &paginas);
    return std::max(0, paginas.width() - 2 * marco);
}

int camposConstruye(const ListaCampos &campos, const ListaClasificaciones &grupos,
                    const DestinoCampos &destino, bool edicion, bool showTab)
{
    Q_ASSERT(destino.paginas != nullptr && destino.forma != nullptr);
    std::vector<const CampoAdicional *> ordenados;
    for (int i = 0; i < campos.count(); ++i) {
        ordenados.push_back(&campos.at(i));
    }
    std::stable_sort(ordenados.begin(), ordenados.end(),
                     [](const CampoAdicional *a, const CampoAdicional *b) { return a->antesQue(*b); });
    std::vector<const Clasificacion *> paginas;
    for (int i = 0; i < grupos.count(); ++i) {
        paginas.push_back(&grupos.at(i));
    }
    std::stable_sort(paginas.begin(), paginas.end(),
                     [](const Clasificacion *a, const Clasificacion *b) { return a->antesQue(*b); });

    const int actual = destino.paginas->currentIndex();
    int alto = 0;
    for (const Clasificacion *grupo : paginas) {
        std::vector<const CampoAdicional *> suyos;
        for (const CampoAdicional *campo : ordenados) {
            if (campo->capturar() && campo->clasificacion == grupo->codigo) {
                suyos.push_back(campo);
            }
        }
        if (suyos.empty() || (edicion && !grupo->puedeModificar())) {
            continue;
        }
        auto *pagina = new QWidget(destino.forma);
        pagina->setObjectName(QStringLiteral("pagina") + grupo->codigo);
        pagina->setProperty(kCamposPropiedadTag, grupo->puedeImprimir() ? 2 : 1);
        auto *layout = new QVBoxLayout(pagina);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea(pagina);
        scroll->setObjectName(QStringLiteral("scroll") + grupo->codigo);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(false);
        QPalette blanco = scroll->palette();
        blanco.setColor(QPalette::Window, Qt::white);
        scroll->setPalette(blanco);
        scroll->setAutoFillBackground(true);
        layout->addWidget(scroll);
        const int indice = destino.paginas->addTab(pagina, grupo->nombre);
        destino.paginas->setTabVisible(indice, !edicion || showTab);

        auto *contenido = new QWidget;
        contenido->setObjectName(QStringLiteral("contenido") + grupo->codigo);
        contenido->setPalette(blanco);
        contenido->setAutoFillBackground(true);
        if (destino.dobleClic) {
            contenido->installEventFilter(new CamposFiltroDobleClic(destino.dobleClic, contenido));
        }
        CamposPagina p;
        p.contenido = contenido;
        p.destino = &destino;
        p.w = camposAnchoPagina(*destino.paginas, *pagina);
        p.x = p.w / 3;
        p.m = int(p.w * 0.06);
        for (const CampoAdicional *campo : suyos) {
            camposLetrero(p, *campo);
            const int fila = edicion ? camposFilaEdicion(p, *campo) : camposFilaConsulta(p, *campo);
            if (edicion && destino.dataSource != nullptr && destino.dataSource->dataSet() != nullptr) {
                if (Field *field = destino.dataSource->dataSet()->findField(campo->campo)) {
                    field->setTag(campo->obligatorio ? 1 : 0);
                }
            }
            p.y += fila + 1;
        }
        contenido->resize(p.w, p.y);
        scroll->setWidget(contenido);
        alto = std::max(alto, p.y);
    }
    if (destino.paginas->count() > 0) {
        destino.paginas->setCurrentIndex(std::max(actual, 0));
    }
    return alto;
}

} // namespace

int construyeFormaEdicion(const ListaCampos &campos, const ListaClasificaciones &grupos,
                          const DestinoCampos &destino, bool showTab)
{
    return camposConstruye(campos, grupos, destino, true, showTab);
}

int construyeFormaConsulta(const ListaCampos &campos, const ListaClasificaciones &grupos,
                           const DestinoCampos &destino)
{
    return camposConstruye(campos, grupos, destino, false, true);
}

} // namespace cardo
