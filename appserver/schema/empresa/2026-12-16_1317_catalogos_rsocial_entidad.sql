-- The state of a legal entity is a key of the states' table (ENTIDAD.TB_CODIGO, up to 6
-- characters): the column grows to that size, and the demo's Guanajuato takes the table's code.
ALTER TABLE RSOCIAL ADD COLUMN RS_ENTIDAD_N VARCHAR(6);
UPDATE RSOCIAL SET RS_ENTIDAD_N = CASE WHEN RS_ENTIDAD = 'GT' THEN 'GTO' ELSE RS_ENTIDAD END;
ALTER TABLE RSOCIAL DROP COLUMN RS_ENTIDAD;
ALTER TABLE RSOCIAL RENAME COLUMN RS_ENTIDAD_N TO RS_ENTIDAD;
