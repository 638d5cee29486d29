-- The state of an employer registration is a key of the states' table (ENTIDAD.TB_CODIGO, up to
-- 6 characters), as its screen and the demo's 'GTO' have it: the column grows to that size.
ALTER TABLE RPATRON ADD COLUMN TB_ENTIDAD_N VARCHAR(6);
UPDATE RPATRON SET TB_ENTIDAD_N = TB_ENTIDAD;
ALTER TABLE RPATRON DROP COLUMN TB_ENTIDAD;
ALTER TABLE RPATRON RENAME COLUMN TB_ENTIDAD_N TO TB_ENTIDAD;
