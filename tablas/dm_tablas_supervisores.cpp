// The supervisors side of the lookup-tables module: which org level holds the supervisors, the
// row of a person, and the assignment of rows to one user.
#include "tablas/dm_tablas.h"

#include "foundation/field.h"
#include "server_api/tablas/api_cliente_tablas.h"

#include <QLocale>

namespace cardo {

// Keeps the supervisors' org level in step with people and users. One overload of
// agregarSupervisor creates the row of a single person; the other inserts new rows picked in
// m_asigna, the in-memory enrolment set. For assigning areas to a user, cargaSuperNiveles fills
// m_asigna from the level, verificarNiveles tells whether something is selected, and
// grabaNivelUsuarioSuper writes the owners back. Without a configured level, nothing is written.
void DmTablas::agregarSupervisor(const QString &nombre, const QString &paterno, const QString &materno)
{
    VelaLookupDataSet *super = cdsSupervisores();
    if (super == nullptr || nombre.isEmpty() || paterno.isEmpty()) {
        return;
    }
    super->conectar();
    const QString completo = nombre + u' ' + paterno + u' ' + materno;
    // The third letter is the first of materno, or the last of paterno when materno is blank: Ana
    // Ruiz Soto gives ARS1, Ana Ruiz gives ARZ1.
    const QString tercera = materno.trimmed().isEmpty() ? paterno.right(1) : materno.left(1);
    QString candidato;
    // Numbers are tried from 1 until a code is free. If ARS1 belongs to someone else, ARS2 is
    // tried next; if a taken code carries the same name, the person already has a row and nothing
    // is added. Only codes before the first free one are compared.
    for (int i = 1;; ++i) {
        candidato = QLocale().toUpper(nombre.left(1) + paterno.left(1) + tercera + QString::number(i));
        if (!super->locate(QStringLiteral("TB_CODIGO"), candidato)) {
            break;
        }
        // Case and outer spaces are ignored. The trim matters because completo ends in a space
        // when materno is empty.
        if (QLocale().toUpper(super->field(QStringLiteral("TB_ELEMENT")).asString().trimmed()) ==
            QLocale().toUpper(completo.trimmed())) {
            return;
        }
    }
    super->append();
    super->field(QStringLiteral("TB_CODIGO")).setAsString(candidato);
    super->field(QStringLiteral("TB_ELEMENT")).setAsString(completo);
    super->post();
    // Set only when a row was really added here, not on the early returns; the flag stays on until
    // setLAgregarSuper clears it.
    m_agregarSuper = true;
}

void DmTablas::agregarSupervisor()
{
    VelaLookupDataSet *super = cdsSupervisores();
    if (super == nullptr || !m_asigna.isActive()) {
        return;
    }
    super->conectar();
    for (m_asigna.first(); !m_asigna.eof(); m_asigna.next()) {
        const QString codigo = m_asigna.field(QStringLiteral("Codigo")).asString();
        // Rows loaded by cargaSuperNiveles have Temp off, so only rows marked afterwards as new
        // and selected can be inserted. The lookup also skips a code that is already in the level.
        if (m_asigna.field(QStringLiteral("Equipo")).asBoolean() &&
            m_asigna.field(QStringLiteral("Temp")).asBoolean() &&
            !super->locate(QStringLiteral("TB_CODIGO"), codigo)) {
            super->append();
            super->field(QStringLiteral("TB_CODIGO")).setAsString(codigo);
            super->field(QStringLiteral("TB_ELEMENT"))
                .setAsString(m_asigna.field(QStringLiteral("Supervisor")).asString());
            super->post();
        }
    }
}

void DmTablas::enrolamientoSupervisor()
{
    m_asigna.setName(QStringLiteral("cdsAsignaEnrolamientoSupervisor"));
    // The fields are defined after init and before createTempDataset, which builds the set from
    // them.
    m_asigna.init();
    m_asigna.addStringField(QStringLiteral("Codigo"), 25);
    m_asigna.addStringField(QStringLiteral("Supervisor"), 255);
    m_asigna.addBooleanField(QStringLiteral("Equipo"));
    m_asigna.addBooleanField(QStringLiteral("Enabled"));
    m_asigna.addBooleanField(QStringLiteral("Activo"));
    m_asigna.addBooleanField(QStringLiteral("Temp"));
    m_asigna.createTempDataset();
}

void DmTablas::cargaSuperNiveles(int usuario)
{
    VelaLookupDataSet *super = cdsSupervisores();
    if (!m_asigna.isActive()) {
        enrolamientoSupervisor();
    }
    m_asigna.emptyDataSet();
    // Cleared before the level is checked, so the codes of a previously loaded user do not remain
    // when there is no level.
    m_usrSprAntes.clear();
    if (super == nullptr) {
        return;
    }
    super->refrescar();
    for (super->first(); !super->eof(); super->next()) {
        const int dueno = super->field(QStringLiteral("US_CODIGO")).asInteger();
        const QString codigo = super->field(QStringLiteral("TB_CODIGO")).asString();
        m_asigna.append();
        m_asigna.field(QStringLiteral("Codigo")).setAsString(codigo);
        m_asigna.field(QStringLiteral("Supervisor"))
            .setAsString(super->field(QStringLiteral("TB_ELEMENT")).asString());
        const bool suyo = dueno == usuario;
        m_asigna.field(QStringLiteral("Equipo")).setAsBoolean(suyo);
        // An area can be chosen if it is the user's own or has no owner. For user 7, owner 7 gives
        // Equipo and Enabled on, owner 0 gives only Enabled, and owner 3 gives neither.
        m_asigna.field(QStringLiteral("Enabled")).setAsBoolean(suyo || dueno < 1);
        if (suyo) {
            m_usrSprAntes = m_usrSprAntes.isEmpty() ? codigo : m_usrSprAntes + u',' + codigo;
        }
        m_asigna.field(QStringLiteral("Activo"))
            .setAsBoolean(super->field(QStringLiteral("TB_ACTIVO")).asString() == QLatin1String("S"));
        m_asigna.field(QStringLiteral("Temp")).setAsBoolean(false);
        m_asigna.post();
    }
}

// Stops at the first selected row and leaves the cursor there; a set that is not active counts as
// nothing selected.
bool DmTablas::verificarNiveles()
{
    if (!m_asigna.isActive()) {
        return false;
    }
    for (m_asigna.first(); !m_asigna.eof(); m_asigna.next()) {
        if (m_asigna.field(QStringLiteral("Equipo")).asBoolean()) {
            return true;
        }
    }
    return false;
}

void DmTablas::grabaNivelUsuarioSuper(int usuario, bool limpiarUsuarios)
{
    const int nivel = m_contexto.global ? m_contexto.global(kGlobalNivelSupervisores).toInt() : 0;
    if (nivel < 1 || nivel > 9 || !m_asigna.isActive()) {
        return;
    }
    // Org levels 1 to 9 are tables 18 to 26. An unset or non-numeric global converts to 0 and has
    // already returned above.
    const int tabla = nivel + 17;
    m_nivelTemp.setName(QStringLiteral("NivelTemp"));
    // The level is fetched into a set of its own, so ownership is checked against what the server
    // holds now, not against what was loaded when the assignment began.
    m_nivelTemp.setData(servidorTablas().getTabla(m_contexto.empresa(), tabla).toByteArray());
    m_nivelTemp.setUniqueKeyFields(QString());
    m_nivelTemp.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind,
                                                   const ReconcileError &error) {
        return reconcileError(m_nivelTemp, row, kind, error);
    };
    for (m_asigna.first(); !m_asigna.eof(); m_asigna.next()) {
        // Releasing them, the user owns none of the areas any more.
        const int nuevo = !limpiarUsuarios && m_asigna.field(QStringLiteral("Equipo")).asBoolean() &&
                                  m_asigna.field(QStringLiteral("Enabled")).asBoolean()
                              ? usuario
                              : 0;
        // A code that the fetched level does not contain is passed over.
        if (!m_nivelTemp.locate(QStringLiteral("TB_CODIGO"),
                                m_asigna.field(QStringLiteral("Codigo")).asString())) {
            continue;
        }
        const int actual = m_nivelTemp.field(QStringLiteral("US_CODIGO")).asInteger();
        // Only two changes are made: a free area is taken, or one of the user's own is released.
        // For user 7, owner 0 with a selected row becomes 7, owner 7 with an unselected row
        // becomes 0, and owner 3 stays as it is.
        if ((actual == 0 && nuevo > 0) || (actual == usuario && nuevo == 0)) {
            m_nivelTemp.edit();
            m_nivelTemp.field(QStringLiteral("US_CODIGO")).setAsInteger(nuevo);
            m_nivelTemp.post();
            // Each changed row is sent by itself inside the loop, so a refusal is reconciled for
            // that row before the next one is handled.
            if (m_nivelTemp.changeCount() > 0) {
                int errores = 0;
                m_nivelTemp.reconciliar(servidorTablas().grabaTabla(m_contexto.empresa(), tabla,
                                                                    m_nivelTemp.deltaNull(), errores));
            }
        }
    }
    if (VelaLookupDataSet *super = cdsSupervisores()) {
        // The owners were saved through m_nivelTemp, so the regular supervisors' set still holds
        // the old ones and is marked as changed.
        super->setDataChange();
    }
}

} // namespace cardo
