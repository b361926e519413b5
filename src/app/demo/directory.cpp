/*
 * Draws a whole cast of employees, owners and vendors from fixed word lists, sized by the number
 * of jobs, and then answers lookups over them. The constructor does the building in one pass:
 * employees, owners, vendors, the renaming of one roofer, and last the contacts, which read the
 * finished names and numbers. One random source feeds every draw, so a draw added, removed or
 * moved changes whatever is drawn after it. A record's number is its place in its list plus one;
 * lookups by number index straight into the list, so records are only appended, never removed or
 * sorted.
 */
#include "app/demo/directory.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

namespace vltjc::demo {

namespace {

// code, description, heading, types, unit, unit cost, labour rate, equipment rate, craft, trade, share
const std::vector<CostCode>& dictionary() {
  // Money is in cents, so 450000 is 4,500.00 a month. Heading rows carry no types, rates or trade.
  // A row whose types include S names a trade, and the constructor makes vendors for each trade it
  // finds here. A craft code must be one of those in kCrafts.
  static const std::vector<CostCode> codes = {
      {"010000", "General Requirements", true, "", "", 0, 0, 0, "", "", 0},
      {"013000", "Administrative Requirements", true, "", "", 0, 0, 0, "", "", 0},
      {"013110", "Project Management", false, "LG", "MO", 450000, 6800, 0, "", "", 6},
      {"013120", "Field Supervision", false, "LB", "MO", 0, 6200, 0, "", "", 6},
      {"015000", "Temporary Facilities", true, "", "", 0, 0, 0, "", "", 0},
      {"015110", "Temporary Utilities", false, "G", "MO", 180000, 0, 0, "", "", 2},
      {"015210", "Temporary Fencing", false, "MG", "LF", 850, 0, 0, "", "", 1},
      {"015410", "Equipment Rental", false, "E", "MO", 0, 0, 9500, "", "", 3},
      {"017000", "Execution and Closeout", true, "", "", 0, 0, 0, "", "", 0},
      {"017410", "Cleaning and Waste Management", false, "LG", "MO", 95000, 3800, 0, "LAB", "", 2},
      {"020000", "Existing Conditions", true, "", "", 0, 0, 0, "", "", 0},
      {"024110", "Demolition", false, "LES", "SF", 650, 4200, 11500, "LAB", "Demolition", 3},
      {"030000", "Concrete", true, "", "", 0, 0, 0, "", "", 0},
      {"031000", "Concrete Forming", true, "", "", 0, 0, 0, "", "", 0},
      {"031110", "Footing Forms", false, "LM", "SFCA", 420, 5200, 0, "CARP", "", 3},
      {"031130", "Wall Forms", false, "LM", "SFCA", 510, 5400, 0, "CARP", "", 3},
      {"032000", "Concrete Reinforcing", true, "", "", 0, 0, 0, "", "", 0},
      {"032110", "Reinforcing Steel", false, "MS", "TON", 145000, 0, 0, "IRON", "Rebar", 4},
      {"033000", "Cast-in-Place Concrete", true, "", "", 0, 0, 0, "", "", 0},
      {"033110", "Footings", false, "LME", "CY", 17500, 4800, 9800, "CEMF", "", 4},
      {"033130", "Slab on Grade", false, "LME", "CY", 16800, 4800, 9800, "CEMF", "", 5},
      {"033510", "Concrete Finishing", false, "L", "SF", 0, 5000, 0, "CEMF", "", 2},
      {"040000", "Masonry", true, "", "", 0, 0, 0, "", "", 0},
      {"042210", "Concrete Unit Masonry", false, "S", "SF", 2850, 0, 0, "", "Masonry", 5},
      {"050000", "Metals", true, "", "", 0, 0, 0, "", "", 0},
      {"051210", "Structural Steel", false, "MS", "TON", 520000, 0, 0, "IRON", "Steel", 8},
      {"055010", "Metal Fabrications", false, "LM", "LB", 650, 5600, 0, "IRON", "", 2},
      {"060000", "Wood, Plastics and Composites", true, "", "", 0, 0, 0, "", "", 0},
      {"061110", "Wood Framing", false, "LM", "MBF", 98000, 5200, 0, "CARP", "", 6},
      {"062010", "Finish Carpentry", false, "LM", "LF", 1850, 5600, 0, "CARP", "", 3},
      {"070000", "Thermal and Moisture Protection", true, "", "", 0, 0, 0, "", "", 0},
      {"072110", "Building Insulation", false, "MS", "SF", 210, 0, 0, "", "Insulation", 2},
      {"075010", "Roofing", false, "S", "SQ", 78000, 0, 0, "", "Roofing", 5},
      {"079210", "Joint Sealants", false, "S", "LF", 650, 0, 0, "", "Sealants", 1},
      {"080000", "Openings", true, "", "", 0, 0, 0, "", "", 0},
      {"081110", "Hollow Metal Doors and Frames", false, "LM", "EA", 98000, 5400, 0, "CARP", "", 2},
      {"084110", "Storefronts", false, "S", "SF", 9500, 0, 0, "", "Storefront", 4},
      {"088010", "Glazing", false, "S", "SF", 6800, 0, 0, "", "Glass", 3},
      {"090000", "Finishes", true, "", "", 0, 0, 0, "", "", 0},
      {"092910", "Gypsum Board", false, "LMS", "SF", 385, 5000, 0, "CARP", "Drywall", 6},
      {"093010", "Tiling", false, "S", "SF", 1950, 0, 0, "", "Tile", 3},
      {"095110", "Acoustical Ceilings", false, "S", "SF", 680, 0, 0, "", "Ceilings", 3},
      {"096510", "Resilient Flooring", false, "S", "SF", 720, 0, 0, "", "Flooring", 3},
      {"099110", "Painting", false, "LS", "SF", 245, 4600, 0, "PAIN", "Painting", 3},
      {"100000", "Specialties", true, "", "", 0, 0, 0, "", "", 0},
      {"102810", "Toilet Accessories", false, "LM", "EA", 42000, 4800, 0, "CARP", "", 1},
      {"104410", "Fire Extinguishers and Cabinets", false, "M", "EA", 36500, 0, 0, "", "", 1},
      {"210000", "Fire Suppression", true, "", "", 0, 0, 0, "", "", 0},
      {"211310", "Fire Sprinkler Systems", false, "S", "SF", 620, 0, 0, "", "Fire Protection", 4},
      {"220000", "Plumbing", true, "", "", 0, 0, 0, "", "", 0},
      {"221010", "Plumbing", false, "S", "FIX", 310000, 0, 0, "", "Plumbing", 8},
      {"230000", "Heating, Ventilating and Air Conditioning", true, "", "", 0, 0, 0, "", "", 0},
      {"230510", "HVAC", false, "S", "TON", 410000, 0, 0, "", "Mechanical", 9},
      {"260000", "Electrical", true, "", "", 0, 0, 0, "", "", 0},
      {"260510", "Electrical", false, "S", "SF", 2250, 0, 0, "", "Electric", 9},
      {"310000", "Earthwork", true, "", "", 0, 0, 0, "", "", 0},
      {"312310", "Excavation and Fill", false, "LES", "CY", 2400, 4200, 13500, "OPER", "Excavating", 5},
      {"312510", "Erosion Control", false, "MS", "LF", 450, 0, 0, "", "Erosion Control", 1},
      {"320000", "Exterior Improvements", true, "", "", 0, 0, 0, "", "", 0},
      {"321210", "Asphalt Paving", false, "S", "SY", 3600, 0, 0, "", "Paving", 4},
      {"321610", "Curbs and Sidewalks", false, "LME", "LF", 2800, 4600, 9800, "CEMF", "", 3},
      {"329210", "Landscaping", false, "S", "SF", 480, 0, 0, "", "Landscape", 3},
  };
  return codes;
}

// The length of this list and the next matters twice: it steers the random picks, and addContacts
// takes its indexes modulo the length. A name added or removed therefore changes people throughout
// the company. No first or last name may be empty, because initials() reads the first letter of
// each.
const std::vector<std::string> kFirstNames = {
    "James",   "Maria",  "Robert",  "Linda",   "Michael", "Patricia", "David",  "Jennifer", "William", "Elizabeth",
    "Richard", "Susan",  "Joseph",  "Jessica", "Thomas",  "Sarah",    "Carlos", "Karen",    "Daniel",  "Nancy",
    "Matthew", "Lisa",   "Anthony", "Angela",  "Mark",    "Ashley",   "Steven", "Kimberly", "Paul",    "Michelle",
    "Andrew",  "Amanda", "Joshua",  "Melissa", "Kevin",   "Rebecca",  "Brian",  "Laura",    "Jose",    "Emily"};
const std::vector<std::string> kLastNames = {
    "Anderson", "Baker",      "Castillo",  "Dawson",   "Ellison",   "Fischer",   "Garcia",    "Hollis",    "Iverson",
    "Jensen",   "Kowalski",   "Lindqvist", "Martinez", "Novak",     "Olsen",     "Petersen",  "Quintana",  "Ramirez",
    "Sorensen", "Thornton",   "Underwood", "Vasquez",  "Whitaker",  "Yoder",     "Zimmerman", "Abbott",    "Brennan",
    "Calloway", "Delgado",    "Everett",   "Fontaine", "Gallagher", "Hargrove",  "Ingram",    "Jaramillo", "Kessler",
    "Lambert",  "Mercado",    "Nguyen",    "Ortega",   "Pruitt",    "Rasmussen", "Salazar",   "Tanaka",    "Valdez",
    "Wendell",  "Archuleta",  "Bergstrom", "Crowley",  "Dunbar",    "Espinoza",  "Fairbanks", "Griego",    "Halvorsen",
    "Lucero",   "McAllister", "Padilla",   "Rourke",   "Stanton",   "Trujillo"};
// The last entry is blank, for people without a middle initial. X is not in the list, so an X from
// initials() always means a blank.
const std::vector<std::string> kMiddleInitials = {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K",
                                                  "L", "M", "N", "P", "R", "S", "T", "W", ""};

// The words in these kinds also decide an owner's type in the constructor, so a new kind with
// "District", "Public", "Authority" or "Senior" in it is typed by that word.
const std::vector<std::string> kOwnerKinds = {
    "School District",   "Medical Group",     "Properties LLC", "Development Corp.",
    "Public Works",      "Housing Authority", "Church",         "Business Park LLC",
    "Hospitality Group", "Self Storage LLC",  "Credit Union",   "Fire Protection District",
    "Senior Living",     "Retail Partners",   "Water District", "Library District"};

// A pattern needs one {} and no other braces: it is formatted through fmt::runtime, so a malformed
// one is not caught by the compiler and throws while the company is being made.
struct SupplierName {
  const char* pattern;  // {} takes a place or a surname
  bool surname;
};
const std::vector<SupplierName> kSupplierNames = {{"{} Building Supply", false}, {"{} Lumber Co.", true},
                                                  {"{} Ready Mix", false},       {"{} Steel Supply", true},
                                                  {"{} Door & Hardware", false}, {"{} Supply House", true}};
const std::vector<SupplierName> kEquipmentNames = {{"{} Equipment Rental", false}, {"{} Crane Service", true}};
const std::vector<SupplierName> kServiceNames = {{"{} Waste Services", false},
                                                 {"{} Portable Sanitation", false},
                                                 {"{} Fence Rental", true},
                                                 {"{} Testing Laboratories", false}};

const std::vector<Machine> kFleet = {{"EX-210", "Excavator 210", 14500}, {"LD-115", "Wheel Loader 115", 11000},
                                     {"SK-060", "Skid Steer 60", 6500},  {"CR-300", "Rough Terrain Crane", 21000},
                                     {"FL-020", "Telehandler", 7500},    {"TR-401", "Dump Truck", 9500},
                                     {"CP-050", "Concrete Pump", 16500}, {"RL-012", "Roller Compactor", 8500}};

// Rates are cents per hour. setCraftRates works out overtime in whole cents, so an odd rate loses
// half a cent: 2975 * 3 / 2 is 4462, stored as 44.62.
const std::vector<Craft> kCrafts = {{"CARP", "Carpenter", 4150},    {"LAB", "Laborer", 2975},
                                    {"CEMF", "Cement Mason", 3825}, {"OPER", "Operating Engineer", 4380},
                                    {"IRON", "Ironworker", 4210},   {"PAIN", "Painter", 3390}};

}  // namespace

// The city name is the key that people, owners and vendors keep, and place() returns the first
// match, so a city may stand here only once.
const std::vector<Place>& Directory::places() {
  static const std::vector<Place> list = {{"Denver", "Denver", "80202"},
                                          {"Aurora", "Arapahoe", "80012"},
                                          {"Lakewood", "Jefferson", "80226"},
                                          {"Littleton", "Arapahoe", "80120"},
                                          {"Golden", "Jefferson", "80401"},
                                          {"Boulder", "Boulder", "80302"},
                                          {"Longmont", "Boulder", "80501"},
                                          {"Castle Rock", "Douglas", "80104"},
                                          {"Parker", "Douglas", "80134"},
                                          {"Brighton", "Adams", "80601"},
                                          {"Thornton", "Adams", "80229"},
                                          {"Westminster", "Adams", "80030"},
                                          {"Englewood", "Arapahoe", "80110"},
                                          {"Arvada", "Jefferson", "80002"},
                                          {"Broomfield", "Broomfield", "80020"},
                                          {"Fort Collins", "Larimer", "80521"},
                                          {"Loveland", "Larimer", "80537"},
                                          {"Greeley", "Weld", "80631"},
                                          {"Colorado Springs", "El Paso", "80903"},
                                          {"Evergreen", "Jefferson", "80439"}};
  return list;
}

std::string Employee::fullName() const {
  return middle.empty() ? fmt::format("{} {}", first, last) : fmt::format("{} {}. {}", first, middle, last);
}

// Both names must be non-empty, since front() on an empty string is undefined. The result is three
// letters and not unique: different people can share it.
std::string Employee::initials() const {
  return fmt::format("{}{}{}", first.front(), middle.empty() ? 'X' : middle.front(), last.front());
}

// The dictionary, fleet and crafts are copied in as they stand and draw nothing, so they are the
// same for every seed.
Directory::Directory(int jobs, Random& random) : costCodes_(dictionary()), fleet_(kFleet), crafts_(kCrafts) {
  const std::vector<Place>& towns = places();

  // People: a few executives, one project manager for every eight jobs and
  // one superintendent for every six, and crews that grow with the work.
  const int managers = 3 + jobs / 8;
  // Divisions drop the remainder and the fixed part keeps a small company staffed. With 25 jobs
  // there are 3 + 3 = 6 managers, 3 + 4 = 7 superintendents and 12 + 8 = 20 crew, 35 employees
  // with the two executives.
  const int superintendents = 3 + jobs / 6;
  const int crew = 12 + jobs / 3;
  // Shared by all roles, so a manager and a crew member do not get the same full name while fresh
  // ones are found.
  std::set<std::string> names;
  auto addEmployee = [&](Role role, Cents low, Cents high) {
    Employee person;
    person.id = static_cast<int>(employees_.size()) + 1;
    // Names repeat only when a large company has used up the combinations.
    for (int attempt = 0; attempt < 20; ++attempt) {
      // After twenty taken names the last one drawn is kept, so the loop always ends and the
      // employee is still added, with a repeated name. Code that needs a unique key must use the
      // id.
      person.first = random.pick(kFirstNames);
      person.last = random.pick(kLastNames);
      person.middle = random.pick(kMiddleInitials);
      if (names.insert(person.fullName()).second) break;
    }
    person.role = role;
    // Drawing in steps of 25 cents keeps rates round: a draw of 100 gives 2500, or 25.00 an hour.
    // The limits passed in are all multiples of 25, so the division loses nothing.
    person.rate = random.between(low / 25, high / 25) * 25;
    person.city = random.pick(towns).city;
    employees_.push_back(std::move(person));
  };
  // The order of these four loops gives each role an unbroken run of ids. With 25 jobs executives
  // are 1 and 2, managers 3 to 8, superintendents 9 to 15 and crew 16 to 35. The first manager, id
  // 3 at any size, is the one restrictedManager() returns.
  for (int i = 0; i < 2; ++i) addEmployee(Role::Executive, 9500, 12500);
  for (int i = 0; i < managers; ++i) addEmployee(Role::ProjectManager, 5200, 7400);
  for (int i = 0; i < superintendents; ++i) addEmployee(Role::Superintendent, 4400, 6200);
  for (int i = 0; i < crew; ++i) addEmployee(Role::Crew, 2400, 5200);

  // Owners: each name once, made from a town and a kind of owner.
  const int owners = 8 + jobs / 4;
  std::set<std::string> ownerNames;
  // The loop ends only while there are more possible names than owners. Twenty towns and sixteen
  // kinds give 320 plain names and, with sixty surnames, 19,200 longer ones, against 5,008 owners
  // at the limit of 20,000 jobs. Shortening the lists or raising that limit needs this sum done
  // again.
  while (static_cast<int>(customers_.size()) < owners) {
    Customer owner;
    const Place& town = random.pick(towns);
    const std::string& kind = random.pick(kOwnerKinds);
    owner.name = fmt::format("{} {}", town.city, kind);
    // A taken name gets a surname in front. If that is taken too, the pass is dropped before an id
    // is given, and town and kind are drawn afresh.
    if (!ownerNames.insert(owner.name).second) {
      owner.name = fmt::format("{} {} {}", random.pick(kLastNames), town.city, kind);
      if (!ownerNames.insert(owner.name).second) continue;
    }
    owner.id = static_cast<int>(customers_.size()) + 1;
    owner.city = town.city;
    // Only the kind is searched, so a town or surname cannot change the type. The four districts,
    // Public Works and Housing Authority become G, Senior Living becomes R and the rest C.
    owner.type = (kind.find("District") != std::string::npos || kind.find("Public") != std::string::npos ||
                  kind.find("Authority") != std::string::npos)
                     ? 'G'
                     : (kind.find("Senior") != std::string::npos ? 'R' : 'C');
    customers_.push_back(std::move(owner));
  }

  // Vendors: subcontractors for every trade the dictionary subcontracts,
  // then suppliers, equipment rental and site services.
  std::set<std::string> vendorNames;
  // A repeated name is tried once more with a town added, as in "Dawson Steel Supply of Parker".
  // If that is taken as well, the vendor is left out without using up an id, so ids stay unbroken
  // but there may be fewer vendors than the loops below ask for.
  auto addVendor = [&](VendorKind kind, std::string name, std::string trade) {
    if (!vendorNames.insert(name).second) {
      name = fmt::format("{} of {}", name, random.pick(towns).city);
      if (!vendorNames.insert(name).second) return;
    }
    Vendor vendor;
    vendor.id = static_cast<int>(vendors_.size()) + 1;
    vendor.name = std::move(name);
    vendor.kind = kind;
    vendor.trade = std::move(trade);
    vendor.city = random.pick(towns).city;
    // The kind is tested first, so only suppliers use up a draw here.
    vendor.discountPercent = kind == VendorKind::Supplier && random.chance(40) ? 2 : 0;
    vendors_.push_back(std::move(vendor));
  };
  // Trades are kept in the order the dictionary first names them, which sets the order of the
  // subcontractors' ids: Demolition, Rebar, Masonry, Steel, Insulation, then Roofing.
  std::vector<std::string> trades;
  for (const CostCode& code : costCodes_)
    if (!code.trade.empty() && std::find(trades.begin(), trades.end(), code.trade) == trades.end())
      trades.push_back(code.trade);
  // Two for each trade below 60 jobs and one more for every further 60. The first vendor of a
  // trade cannot clash with an earlier name, because the trade word is part of it, so every trade
  // has at least one subcontractor.
  const int perTrade = 2 + jobs / 60;
  const std::vector<std::string> suffixes = {"Inc.", "Co.", "LLC", "Contractors", "Services"};
  for (const std::string& trade : trades)
    for (int i = 0; i < perTrade; ++i)
      addVendor(VendorKind::Subcontractor,
                fmt::format("{} {} {}", random.pick(kLastNames), trade, random.pick(suffixes)), trade);
  auto named = [&](const std::vector<SupplierName>& patterns) {
    const SupplierName& pattern = random.pick(patterns);
    return fmt::format(fmt::runtime(pattern.pattern),
                       pattern.surname ? random.pick(kLastNames) : random.pick(towns).city);
  };
  for (int i = 0; i < 4 + jobs / 40; ++i) addVendor(VendorKind::Supplier, named(kSupplierNames), {});
  for (int i = 0; i < 2 + jobs / 150; ++i) addVendor(VendorKind::Equipment, named(kEquipmentNames), {});
  for (int i = 0; i < 3 + jobs / 100; ++i) addVendor(VendorKind::Services, named(kServiceNames), {});
  // Needs the vendor list filled, as the roofer is looked up by trade. Only the name changes; the
  // trade stays "Roofing", so reversedNameVendor() goes on finding the same vendor. It must come
  // before addContacts(), which builds the e-mail domain from the name and tests for this one.
  vendors_[static_cast<std::size_t>(reversedNameVendor() - 1)].name = kReversedVendorName;
  addContacts();
}

// Whom to write to at each owner and vendor, taken from the record's number
// rather than drawn, so the rest of the company is the same as without them.
// Every sixth owner leaves no contact and every fifth no e-mail address;
// every seventh vendor takes no e-mail.
void Directory::addContacts() {
  // Seven shares no factor with the 40 first names, nor eleven with the 60 last names, so
  // neighbouring numbers get different people and a pair returns only after 120 numbers. Number 1
  // takes first name 7 and last name 11, counting from 0. A list length that shares a factor with
  // its multiplier would leave some names unused.
  const auto personOf = [](int id) {
    const auto at = static_cast<std::size_t>(id);
    return std::pair{kFirstNames[at * 7 % kFirstNames.size()], kLastNames[at * 11 % kLastNames.size()]};
  };
  const auto mailbox = [](const std::string& first, const std::string& last, const std::string& company) {
    std::string domain;
    // Only the part before a semicolon counts, so "Roofing Co;Acme" gives "roofingco"; a name
    // without one is used whole. The casts matter because the character functions are undefined
    // for negative values.
    for (char c : company.substr(0, company.find(';')))
      if (std::isalnum(static_cast<unsigned char>(c))) domain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The min keeps a short domain as it is, where a plain resize to 24 would pad it with null
    // characters. The longest names in the lists then give at most 9 + 1 + 10 + 1 + 24 + 8 = 53
    // characters.
    domain.resize(std::min<std::size_t>(domain.size(), 24));  // the address fits the tables' 60 characters
    std::string local = first + "." + last;
    for (char& c : local) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return local + "@" + domain + ".example";
  };
  for (Customer& owner : customers_) {
    // The two blanks are independent: owner 6 has an e-mail address but no contact, owner 5 the
    // reverse, and owner 30 neither.
    const auto [first, last] = personOf(owner.id);
    if (owner.id % 6 != 0) owner.contact = first + " " + last;
    if (owner.id % 5 != 0) owner.email = mailbox(first, last, owner.name);
  }
  for (Vendor& vendor : vendors_) {
    // The offset keeps a vendor from sharing its person with the owner of the same number. As
    // pairs repeat every 120, vendor 1 matches owner 61 instead.
    const auto [first, last] = personOf(vendor.id + 300);
    vendor.contact = first + " " + last;
    // The reversed-name roofer keeps its address whatever its number. With 120 jobs there are four
    // vendors a trade, so the first roofer is normally number 21, a multiple of seven, and would
    // otherwise have none.
    if (vendor.id % 7 != 0 || vendor.name == kReversedVendorName) vendor.email = mailbox(first, last, vendor.name);
  }
}

// Returns null for an unknown code, so callers must check. Heading codes are found too. The
// pointer leads into this object's own list and must not outlive it.
const CostCode* Directory::costCode(const std::string& code) const {
  for (const CostCode& entry : costCodes_)
    if (entry.code == code) return &entry;
  return nullptr;
}

// Cities in the records are copied from places(), so the throw means a city name came from
// somewhere else. The reference is to the static list and outlives this object.
const Place& Directory::place(const std::string& city) const {
  for (const Place& town : places())
    if (town.city == city) return town;
  throw std::logic_error("a demo town that is not in the list: " + city);
}

// Ids come out in ascending order, which restrictedManager() relies on when it takes the first.
std::vector<int> Directory::employeesIn(Role role) const {
  std::vector<int> ids;
  for (const Employee& person : employees_)
    if (person.role == role) ids.push_back(person.id);
  return ids;
}

// Vendors other than subcontractors have a blank trade, so asking for one of those kinds with a
// trade gives an empty list. Ids ascend, so the first roofer is the same one on every call.
std::vector<int> Directory::vendorsOf(VendorKind kind, const std::string& trade) const {
  std::vector<int> ids;
  for (const Vendor& vendor : vendors_)
    if (vendor.kind == kind && (trade.empty() || vendor.trade == trade)) ids.push_back(vendor.id);
  return ids;
}

}  // namespace vltjc::demo
