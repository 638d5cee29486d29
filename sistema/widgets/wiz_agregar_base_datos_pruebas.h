#pragma once

#include "sistema/widgets/wiz_agregar_base_datos.h"

class QCheckBox;

namespace cardo {

// The wizard of a test database (type 4): a copy of a registered company database of the same
// server by backup and restore under a new name, with optional purges of its logs, punches and
// documents, shrunk and registered; or an existing database of the company structure, registered.
class WizAgregarBaseDatosPruebas final : public WizBasicoAgregarBaseDatos
{
    Q_OBJECT
public:
    explicit WizAgregarBaseDatosPruebas(DmSistema &dm, QWidget *parent = nullptr);

    QComboBox *cbEmpresas() const { return m_cbEmpresas; }
    QCheckBox *chDepurarBitacoras() const { return m_chDepurarBitacoras; }
    QCheckBox *chDepurarAsistencia() const { return m_chDepurarAsistencia; }
    QCheckBox *chDepurarDigitales() const { return m_chDepurarDigitales; }

protected:
    void showEvent(QShowEvent *event) override;
    bool revisaPagina(QWidget *pagina) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    bool revisaParametros();
    bool revisaCrearEmpresa();
    // The source's location, split at its last point.
    void origen(QString &servidor, QString &base);

    QWidget *m_crearEmpresa = nullptr;
    QComboBox *m_cbEmpresas = nullptr;
    QCheckBox *m_chDepurarBitacoras = nullptr;
    QCheckBox *m_chDepurarAsistencia = nullptr;
    QCheckBox *m_chDepurarDigitales = nullptr;
};

} // namespace cardo
