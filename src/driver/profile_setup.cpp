/*
 * Changes the stored profile on behalf of a script. SetField edits the profile's JSON text and
 * hands the holder the first version that UserDataFromJson accepts, while Append adds straight to
 * a list in the holder's UserData. Both finish in FillAndSave, reached only once the change has
 * been made.
 */
#include "driver/profile_setup.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/driver_error.h"
#include "profile/user_data_json.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

using Json = nlohmann::ordered_json;

void FillAndSave(UserSettingsRepository& holder) {
  holder.FillDataRepositories();
  holder.Save();
}

}  // namespace

void ProfileSetup::SetField(const SetProfileField& field) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  Json form = Json::parse(holder.UserDataToString());
  // Without this check the assignment below would add an unknown name as a new member.
  if (!form.contains(field.field)) {
    throw DriverError("profile: the profile has no member \"" + field.field + "\"");
  }
  // The text 123 gives two readings, the number and then the string; abc is not JSON and gives
  // only the string.
  std::vector<Json> readings;
  if (Json json = Json::parse(field.value, nullptr, false); !json.is_discarded()) {
    readings.push_back(std::move(json));
  }
  // "profile username 123" means the text: a value the member cannot hold as JSON is read
  // again as plain text.
  readings.emplace_back(field.value);
  std::string firstError;
  for (const Json& value : readings) {
    form[field.field] = value;
    std::string text;
    try {
      text = form.dump();  // throws on text that is not UTF-8
      // Called only to see whether it throws; the holder is untouched until a reading passes.
      UserDataFromJson(text);
    } catch (const std::exception& error) {
      if (firstError.empty()) {
        firstError = error.what();
      }
      continue;
    }
    holder.StringToLocalUserData(text);
    FillAndSave(holder);
    return;
  }
  throw DriverError("profile: " + firstError);
}

void ProfileSetup::Append(const AppendProfileList& append) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  if (append.field == "weaponsBought") {
    holder.UserData.weaponsBought.push_back(append.name);
  } else if (append.field == "enemiesBought") {
    holder.UserData.enemiesBought.push_back(append.name);
  } else {
    throw DriverError("profile: only weaponsBought and enemiesBought take \"+ NAME\", not \"" +
                      append.field + "\"");
  }
  FillAndSave(holder);
}

}  // namespace torchward
