/*
 * Holds the keys under which the constant data and the XML tables are asked for. The tables form
 * two parallel sets, Indonesian and Default, with the same four file names, and GameConfigMgr
 * picks one set by system language.
 */
#pragma once
// Keys of the tables and the constant data.
struct ConfigPath {
  static constexpr const char* AssetPathBase = "Config/AssetConfig/";
  // This key has no extension, so ConfigMgr::LoadRes would return a default record without reading
  // anything; GameConfigMgr asks the asset loader for it directly.
  static constexpr const char* ConstData = "Config/AssetConfig/ConstData";
  static constexpr const char* XmlPathBase = "Assets/Resources/Config/XmlConfig/";
  static constexpr const char* IndonesianAwardWeightConfig = "Assets/Resources/Config/XmlConfig/Indonesian/WeightConfig.xml";
  static constexpr const char* IndonesianRateWeightConfig = "Assets/Resources/Config/XmlConfig/Indonesian/RateWeightConfig.xml";
  static constexpr const char* IndonesianBaseConfig = "Assets/Resources/Config/XmlConfig/Indonesian/BaseConfig.xml";
  static constexpr const char* IndonesianLanguageConfig = "Assets/Resources/Config/XmlConfig/Indonesian/LanguageConfig.xml";
  static constexpr const char* DefaultAwardWeightConfig = "Assets/Resources/Config/XmlConfig/Default/WeightConfig.xml";
  static constexpr const char* DefaultRateWeightConfig = "Assets/Resources/Config/XmlConfig/Default/RateWeightConfig.xml";
  static constexpr const char* DefaultBaseConfig = "Assets/Resources/Config/XmlConfig/Default/BaseConfig.xml";
  static constexpr const char* DefaultLanguageConfig = "Assets/Resources/Config/XmlConfig/Default/LanguageConfig.xml";
};
