#pragma once

#include "process/widgets/cx_base_wizard.h"

class QComboBox;
class QListWidget;
class QRadioButton;

namespace cardo {

class ArrancadoresProcesos;
class DmSistema;

// "Copiar Configuración" (process 204): copies the configuration of a configured cafeteria station
// to all the cafeterias, to those without configuration or to the ones ticked, whole or by
// category. The server reads the texts of the choices as they stand.
class WizSistCopiarConfiguracionCafeteria final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 204;
    static constexpr int kAyuda = 33620;
    WizSistCopiarConfiguracionCafeteria(DmSistema &dm, ArrancadoresProcesos *arrancadores,
                                        QWidget *parent = nullptr);
    QComboBox *fuente() const { return m_fuente; }
    QRadioButton *hacia(int opcion) const { return m_hacia.at(std::size_t(opcion)); }
    QListWidget *estaciones() const { return m_estaciones; }
    QRadioButton *porCategoria() const { return m_porCategoria; }
    QListWidget *categorias() const { return m_categorias; }
    QWidget *paginaInformacion() const { return m_informacion; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void antesDeMover(bool &canMove);
    void habilita();
    static QString marcadas(const QListWidget &lista);
    QString textoHacia() const;
    QString textoCategorias() const;

    ArrancadoresProcesos *m_arrancadores;
    QComboBox *m_fuente;
    std::vector<QRadioButton *> m_hacia;
    QListWidget *m_estaciones = nullptr;
    QWidget *m_informacion = nullptr;
    QRadioButton *m_todos = nullptr;
    QRadioButton *m_porCategoria = nullptr;
    QListWidget *m_categorias = nullptr;
};

} // namespace cardo
