-- Every table and text column in the collation the database is created with. A table already
-- in it is left alone: converting it again would undo a column's own collation.
DELIMITER //
BEGIN NOT ATOMIC
  FOR t IN (SELECT TABLE_NAME FROM information_schema.TABLES
            WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'
              AND TABLE_COLLATION <> 'utf8mb4_uca1400_ai_ci') DO
    EXECUTE IMMEDIATE CONCAT('ALTER TABLE `', t.TABLE_NAME,
                             '` CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci');
  END FOR;
END//
DELIMITER ;
