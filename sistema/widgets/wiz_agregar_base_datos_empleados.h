#pragma once

#include "sistema/widgets/wiz_agregar_base_datos.h"

class QCheckBox;

namespace cardo {

// The wizard of a company database (type 0): a new database sized by its employees and
// documents, or one of the server; the structure with the system's initial data or those of
// another registered company database unless it has the company structure; then its
// registration.
class WizAgregarBaseDatosEmpleados final : public WizBaseAgregarBaseDatos
{
    Q_OBJECT
public:
    explicit WizAgregarBaseDatosEmpleados(DmSistema &dm, QWidget *parent = nullptr);

    QRadioButton *rbValoresDefault() const { return m_rbValoresDefault; }
    QRadioButton *rbOtraBaseDatos() const { return m_rbOtraBaseDatos; }
    QComboBox *cbBasesDatosBase() const { return m_cbBasesDatosBase; }
    QCheckBox *chbEspeciales() const { return m_chbEspeciales; }

protected:
    void showEvent(QShowEvent *event) override;
    bool revisaPagina(QWidget *pagina) override;
    void entraPagina(QWidget *pagina) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    bool revisaParametros();
    bool conEstructura() const;
    QString nombre() const;

    QWidget *m_definirEstructura = nullptr;
    QRadioButton *m_rbValoresDefault = nullptr;
    QRadioButton *m_rbOtraBaseDatos = nullptr;
    QComboBox *m_cbBasesDatosBase = nullptr;
    QCheckBox *m_chbEspeciales = nullptr;
};

} // namespace cardo
