#include "settings/widgets/global_enrolamiento_usuarios.h"

#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_edit.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextCursor>

namespace cardo {

static const char *const kEnrolamientoSeparador = " : ";
static const char *const kEnrolamientoErrorLeer = "Error Al Leer Valores Globales";
static const char *const kEnrolamientoRolesLargos = "La lista de roles default excede de %1 caracteres";

GlobalEnrolamientoUsuarios::GlobalEnrolamientoUsuarios(DmBaseGlobal &global, TieneDerecho tieneDerecho,
                                                       Roles roles, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
    , m_roles(std::move(roles))
{
    setObjectName(QStringLiteral("GlobalEnrolamientoUsuarios"));
    setWindowTitle(QStringLiteral("Acceso a Sistema"));
    setIndexDerechos(580);
    setHelpContext(353000);
    auto *f = new QFormLayout(areaCliente());
    agregaLista(f, 215, QStringLiteral("En alta/reingreso, crear usuario:"),
                ListasFijas::lfAltaAhorroPrestamo, areaCliente());
    auto *dominio = creaGlobal<VelaEdit>(217, areaCliente());
    dominio->setMinimumWidth(300);
    agregaFila(f, QStringLiteral("Dominio:"), dominio);
    const auto formula = [this, f](int numero, const char *caption, const char *inicial) {
        auto *fila = new QWidget(areaCliente());
        auto *h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        auto *memo = creaGlobal<QPlainTextEdit>(numero, fila);
        memo->setPlainText(QString::fromUtf8(inicial));
        memo->setFixedHeight(72);
        memo->setMinimumWidth(300);
        auto *b = new QPushButton(QStringLiteral("..."), fila);
        b->setObjectName(QStringLiteral("Formula%1").arg(numero));
        b->setToolTip(QStringLiteral("Abrir constructor de fórmulas"));
        b->setFixedWidth(28);
        h->addWidget(memo, 1);
        h->addWidget(b, 0, Qt::AlignTop);
        agregaFila(f, QString::fromUtf8(caption), fila)->setBuddy(memo);
        connect(b, &QPushButton::clicked, this, [this, memo] {
            if (m_construyeFormula) {
                memo->setPlainText(m_construyeFormula(memo->toPlainText(), memo->textCursor().position()));
            }
        });
    };
    formula(218, "Usuario:", "LEFT(COLABORA.CB_NOMBRES,1) +'.'+ \nCOLABORA.CB_APE_PAT");
    formula(219, "Contraseña:",
            "LEFT(COLABORA.CB_NOMBRES,1) +'.'+ \nCOLABORA.CB_APE_PAT + \nstr(COLABORA.CB_CODIGO) ");
    formula(
        220, "Correo electrónico:",
        "GLOBAL(K_GLOBAL_ENROLL_FORMULA_USER) + \n'@' + GLOBAL(K_GLOBAL_ENROLL_DOMINIO_AD) + \n'.com.mx'");
    formula(221, "Usuario del active directory:", "LEFT(COLABORA.CB_NOMBRES,1) +'.'+ \nCOLABORA.CB_APE_PAT");
    agregaFila(f, QStringLiteral("Grupo default:"), creaGlobal<VelaKeyLookup>(222, areaCliente()));
    m_roles1 = creaGlobal<VelaEdit>(223, areaCliente());
    m_roles1->setObjectName(QStringLiteral("edtRoles"));
    m_roles1->setVisible(false);
    m_roles2 = creaGlobal<VelaEdit>(224, areaCliente());
    m_roles2->setObjectName(QStringLiteral("edtRoles2"));
    m_roles2->setVisible(false);
    auto *cambiar = creaGlobal<QCheckBox>(225, areaCliente());
    cambiar->setText(QStringLiteral("Forzar a cambiar contraseña"));
    f->addRow(QString(), cambiar);
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("RolesDefault"));
    m_lista->setMinimumHeight(120);
    agregaFila(f, QStringLiteral("Roles default:"), m_lista);
}

void GlobalEnrolamientoUsuarios::cargar()
{
    BaseGlobal::cargar();
    m_lista->clear();
    QSet<QString> guardados;
    for (const QString &codigo : (m_roles1->text() + m_roles2->text()).split(QLatin1Char(','))) {
        if (!codigo.trimmed().isEmpty()) {
            guardados.insert(codigo.trimmed());
        }
    }
    try {
        const QList<QPair<QString, QString>> roles = m_roles ? m_roles() : QList<QPair<QString, QString>>();
        for (const auto &[codigo, nombre] : roles) {
            auto *item =
                new QListWidgetItem(codigo + QLatin1String(kEnrolamientoSeparador) + nombre, m_lista);
            item->setData(Qt::UserRole, codigo.trimmed());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(guardados.contains(codigo.trimmed()) ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kEnrolamientoErrorLeer), error, 0);
    }
}

QString GlobalEnrolamientoUsuarios::textoRoles() const
{
    QString texto;
    for (int i = 0; i < m_lista->count(); ++i) {
        if (m_lista->item(i)->checkState() == Qt::Checked) {
            texto += m_lista->item(i)->data(Qt::UserRole).toString() + QLatin1Char(',');
        }
    }
    return texto;
}

void GlobalEnrolamientoUsuarios::descargar()
{
    const QString texto = textoRoles();
    // Two settings of 255 characters hold the list: a longer one would lose roles.
    if (texto.size() > 2 * kLargoGlobal) {
        dialogoError(windowTitle(), QString::fromUtf8(kEnrolamientoRolesLargos).arg(2 * kLargoGlobal), 0);
        return;
    }
    m_roles1->setText(texto.left(kLargoGlobal));
    m_roles2->setText(texto.mid(kLargoGlobal, kLargoGlobal));
    BaseGlobal::descargar();
}

} // namespace cardo
